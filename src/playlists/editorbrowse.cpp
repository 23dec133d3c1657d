// The editor's opening and closing, and its drive, folder and file lists.
#include "playlisteditor.h"

#include "core/dialogs.h"
#include "core/form1base.h"
#include "core/playback.h"
#include "core/songnames.h"
#include "media/mci/mmcontrol.h"
#include "platform/filelists/currentfolders.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "platform/forms/windowplace.h"
#include "platform/fs/fs.h"

#include <cmath>

namespace cantivo {

void Form9::Form_Load() {
    forms::placeWindow(*this, state.f11left, state.f11top);
    Form1Base& f = form1();
    playlist_ = std::make_unique<LinkedPlaylist>(*List2, *f.List3);
    // Each opening starts with fresh controls.
    List1->Clear();
    playlistenable();
    closeaudition(false);
    Drive1->setDrive(f.Dir1->Path());
    showfolder(f.Dir1->Path());
    // In playlist mode the song list holds the names of the playlist, row for row.
    playlist_->redraw();
    if (!state.pledpath.isEmpty()) {
        inload = 1;
        Drive1->setDrive(state.pledpath);
        showfolder(state.pledpath);
        inload = 0;
    }
    refreshem();
}

void Form9::Form_Unload() {
    state.f11top = Top();
    state.f11left = Left();
    state.curwin = 1;
    formfinish();
}

void Form9::formfinish() {
    closeaudition(false);
    Form1Base& f = form1();
    playlistdisable();
    LinkedPlaylist(*f.File1, *f.List3).redraw();
    f.Label2->setCaption(QString::number(f.File1->ListCount()));
    if (state.playmode < 2) {
        hide();
        forms::DoEvents();
        resetlist();
    }
}

void Form9::showfolder(const QString& folder) {
    // Set while falling back, so that the change this raises does not report it again.
    static bool fallingBack = false;
    if (Dir1->setPath(folder) || fallingBack)
        return;
    dlgmsg(QStringLiteral("Error - Drive May Be Unavailable."), 0, QStringLiteral("Drive Error"));
    fallingBack = true;
    Drive1->setDrive(Dir1->Path());
    fallingBack = false;
}

void Form9::drive1_Change() {
    showfolder(forms::currentFolderOf(Drive1->Drive()));
}

void Form9::dir1_Change() {
    if (inload == 1)
        return;
    refreshem();
    closeaudition(false);
}

void Form9::refreshem() {
    state.pledpath = Dir1->Path();
    // A folder that cannot be listed shows no files.
    QStringList names;
    (void)fs::listFiles(Dir1->Path(), names);
    std::vector<QString> songs;
    for (const QString& name : names) {
        if (isPlayable(name))
            songs.push_back(nameform(name));
    }
    if (songs.size() > static_cast<size_t>(forms::ListBox::MaxRows))
        songs.resize(forms::ListBox::MaxRows);
    List1->setItems(std::move(songs));
    showcounts();
}

void Form9::showcounts() {
    Label10->setCaption(QString::number(List1->ListCount()) +
                        QStringLiteral(" items in directory."));
    Label11->setCaption(QString::number(List2->ListCount()) +
                        QStringLiteral(" items in playlist."));
}

} // namespace cantivo
