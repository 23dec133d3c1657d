// Songs handed over by a later copy: the inbox, its timer, and a song played from the folder
// or the playlist it came with.
#include "form1.h"

#include "core/controlgroup.h"
#include "core/dialogs.h"
#include "core/playback.h"
#include "core/resetrun.h"
#include "media/mci/mmcontrol.h"
#include "platform/convert/filenames.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/modality.h"
#include "platform/fs/fs.h"
#include "state/sharedstate.h"

#include <QDir>

namespace cantivo {

namespace {

// A song switch, a reset or the start-up is under way; a song handed over meanwhile waits in
// the inbox, so that it neither cuts that work off nor is replaced by it. The pause between
// songs does not hold it back: it starts at once, and the pause ends with nothing more.
bool playerbusy() {
    return state.busy == 1 || state.switching == 1 || state.loading == 1 || resetrunning();
}

// Every row of the song list, less those equal to name (ignoring case) unless name is empty;
// in Reverse Alpha the queue is taken from its end.
void refillqueue(Form1& f, const QString& name) {
    state.listpos = 0;
    f.List1->Clear();
    for (int i = 0; i < f.File1->ListCount(); ++i) {
        const QString row = f.File1->List(i);
        if (name.isEmpty() || state.continuous == 1 || row.compare(name, Qt::CaseInsensitive) != 0)
            f.List1->AddItem(row);
    }
    if (state.reverse == 1 && state.playmode == 1)
        state.listpos = f.List1->ListCount() - 1;
}

} // namespace

void Form1::receivehandover(const QByteArray& record) {
    // A modal window open over the main window stays in front of it.
    if (isVisible())
        forms::BringToFront(*this);
    if (record.isEmpty())
        return;
    // A copy started with a song (command-line mode) queues every song handed over, also those
    // that arrive while it is still starting; otherwise only the newest one not yet taken plays.
    if (commandline.isEmpty())
        inbox_.clear();
    inbox_.push_back(convert::nameFromBytes(record));
}

void Form1::Timer5_Timer() {
    if (state.playmode == 3)
        Command19->setEnabled(List2->ListCount() >= 1);
    if (inbox_.empty())
        return;
    if (state.playmode == 3) {
        for (const QString& path : inbox_)
            List2->AddItem(path);
        inbox_.clear();
        return;
    }
    if (playerbusy())
        return;
    const QString p = inbox_.front();
    inbox_.pop_front();
    playhandedover(p);
}

void Form1::playhandedover(const QString& p) {
    if (!fs::canOpenForReading(p)) {
        dlgmsg("Error - File not found!", 0, "Error");
        enablecontrols(1);
        return;
    }
    if (state.playlistmode == 1) {
        state.songname = p;
        state.songpath = p;
        state.switching = 1;
        state.busy = 1;
        File1->setListIndex(-1);
        state.busy = 0;
        stopsong();
        resetseq();
        playsong();
        state.switching = 0;
        return;
    }
    QString c = Dir1->Path();
    if (!c.endsWith('/'))
        c += '/';
    const qsizetype slash = p.lastIndexOf('/');
    const QString name = p.mid(slash + 1);
    QString f = p.left(slash + 1);
    if (f.isEmpty()) {
        f = c;
        if (!fs::canOpenForReading(c + name)) {
            dlgmsg("Error - Path is unspecified for the current file.  Can't locate file!", 0,
                   "Error");
            enablecontrols(1);
            return;
        }
    }
    if (MMControl1->Mode() != mci::ModeNotOpen && !state.songpath.isEmpty())
        addrecent();
    const bool folderchanged = f.compare(c, Qt::CaseInsensitive) != 0;
    if (folderchanged) {
        state.busy = 1;
        Drive1->setDrive(f);
        if (!Dir1->setPath(QDir::cleanPath(f))) {
            QStringList unused;
            const fs::Result why = fs::listFolders(f, unused);
            state.busy = 0;
            dlgmsg("Error - " + (why.ok ? QStringLiteral("Path not found") : why.description), 0,
                   "Error");
            enablecontrols(1);
            return;
        }
        state.busy = 0;
    }
    disablecontrols();
    state.busy = 1;
    refreshfiles();
    state.busy = 0;
    if (folderchanged && File1->ListCount() != 0) {
        state.userpaused = 0;
        refillqueue(*this, QString());
    }
    int row = -1;
    for (int i = 0; i < File1->ListCount() && row < 0; ++i) {
        if (File1->List(i).compare(name, Qt::CaseInsensitive) == 0)
            row = i;
    }
    if (row < 0) {
        dlgmsg("Unknown Error", 0, "Error");
        enablecontrols(1);
        return;
    }
    state.busy = 1;
    File1->setListIndex(row);
    enablecontrols(1);
    state.busy = 0;
    stopsong();
    state.songname = name;
    state.songpath = p;
    state.userpaused = 0;
    refillqueue(*this, name);
    Label2->setCaption(QString::number(File1->ListCount()));
    if (state.playmode < 2)
        Label4->setCaption(state.continuous == 1 ? QStringLiteral("Continuous")
                                                 : QString::number(List1->ListCount()));
    state.switching = 1;
    resetseq();
    playsong();
    state.switching = 0;
    enablecontrols(1);
}

} // namespace cantivo
