// The tray menu's recent songs: playing one of the last five songs left behind again.
#include "trayform.h"

#include "core/controlgroup.h"
#include "core/dialogs.h"
#include "core/form1base.h"
#include "core/playback.h"
#include "core/slidertostart.h"
#include "media/mci/mmcontrol.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "platform/fs/fs.h"

#include <QAction>

namespace cantivo {

namespace {

QString withSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool reverseAlpha() {
    return state.reverse == 1 && state.playmode == 1;
}

// A new queue of the folder's songs, without the song about to play unless nothing leaves
// the queue.
void refillQueue(Form1Base& f, const QString& file) {
    state.userpaused = 0;
    state.listpos = 0;
    f.List1->Clear();
    for (int i = 0; i < f.File1->ListCount(); ++i) {
        const QString row = f.File1->List(i);
        if (state.continuous == 1 || row.toLower() != file.toLower())
            f.List1->AddItem(row);
    }
    if (reverseAlpha())
        state.listpos = f.List1->ListCount() - 1;
}

// In playlist mode the queue keeps its playlist entries; only the song about to play leaves.
void takeEntryOut(Form1Base& f, const QString& folder, const QString& file) {
    if (state.continuous == 1)
        return;
    for (int i = 0; i < f.List1->ListCount(); ++i) {
        const QString entry = f.List1->List(i);
        const qsizetype bar = entry.indexOf(u'|');
        if (bar >= 0 && entry.left(bar).toLower() == file.toLower() &&
            withSlash(entry.mid(bar + 1)).toLower() == folder.toLower()) {
            f.List1->RemoveItem(i);
            return;
        }
    }
}

int rowOf(const Form1Base& f, const QString& file) {
    for (int i = 0; i < f.File1->ListCount(); ++i) {
        if (f.File1->List(i).toLower() == file.toLower())
            return i;
    }
    return -1;
}

void showCounts(Form1Base& f) {
    f.Label2->setCaption(QString::number(f.File1->ListCount()));
    if (state.playmode < 2)
        f.Label4->setCaption(state.continuous != 0 ? QStringLiteral("Continuous")
                                                   : QString::number(f.List1->ListCount()));
}

// Steps up to the song's start; false ends the command without a message. The folder and
// name are copies: recording the song left behind moves the recent entries.
bool playrecent(Form1Base& f, const QString folder, const QString file) {
    const QString path = folder + file;
    if (!fs::canOpenForReading(path))
        return false;
    disablecontrols();
    const QString current = withSlash(f.Dir1->Path());
    // A song given as a full path (handed over) is not recorded.
    if (f.File1->ListIndex() >= 0 && !state.songname.contains(u'/') && state.playmode < 2)
        addrecent();
    state.norecent = 1;
    const bool folderChanged = current.toLower() != folder.toLower();
    if (folderChanged) {
        state.busy = 1;
        f.Drive1->setDrive(folder);
        if (!f.Dir1->setPath(folder))
            return false;
        state.busy = 0;
    }
    state.busy = 0;
    f.refreshfiles();
    state.busy = 1;
    if (state.playlistmode == 1)
        takeEntryOut(f, folder, file);
    else if (f.File1->ListCount() != 0 && folderChanged)
        refillQueue(f, file);
    const int row = rowOf(f, file);
    if (row < 0) {
        state.busy = 0;
        dlgmsg(QStringLiteral("Unknown Error"), 0, QStringLiteral("Error"));
        return false;
    }
    state.busy = 1;
    f.File1->setListIndex(row);
    state.busy = 0;
    showCounts(f);
    state.songname = file;
    state.songpath = path;
    if (f.MMControl1->Mode() != mci::ModeNotOpen)
        stopsong();
    forms::DoEvents();
    slidertostart();
    state.switching = 1;
    resetseq();
    playsong();
    state.switching = 0;
    return true;
}

} // namespace

void TrayForm::mnuSong_Click(int16 index) {
    const auto entry = static_cast<size_t>(6 - index);
    if (index < 1 || index > 5 || state.recentdir[entry].isEmpty() ||
        items.mnuSong[static_cast<size_t>(index)]->text().isEmpty() || state.busy == 1 ||
        state.loading == 1 || state.playmode == 3)
        return;
    Form1Base& f = form1();
    (void)playrecent(f, state.recentdir[entry], state.recentfile[entry]);
    state.busy = 0;
    enablecontrols(1);
}

} // namespace cantivo
