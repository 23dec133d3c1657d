// The song list: filling it from the folder list's folder, the drive and folder changes, and
// the click on a song.
#include "form1.h"

#include "core/controlgroup.h"
#include "core/dialogs.h"
#include "core/playback.h"
#include "core/resetrun.h"
#include "core/songnames.h"
#include "core/timedisplay.h"
#include "media/mci/mmcontrol.h"
#include "platform/filelists/currentfolders.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/listbox.h"
#include "platform/forms/slider.h"
#include "platform/forms/textbox.h"
#include "platform/fs/fs.h"
#include "state/sharedstate.h"

#include "core/slidertostart.h"
#include "core/songfiles.h"

namespace cantivo {

namespace {

void emptyFindBox(Form1Base& f) {
    state.text2busy = 1;
    f.text2->setText(QString());
    state.text2busy = 0;
}

void startPlaylistSong(Form1Base& f) {
    state.loading = 1;
    dirdisable();
    addrecent();
    slidertostart();
    emptyFindBox(f);
    // The reset yields: a click meanwhile moves the selection, and that row's song starts.
    int row = -1;
    do {
        row = f.File1->ListIndex();
        if (row < 0 || row >= f.List3->ListCount()) {
            // The list was rebuilt meanwhile: no song to start.
            state.loading = 0;
            direnable();
            return;
        }
        const QString entry = f.List3->List(row);
        const qsizetype bar = entry.indexOf(u'|');
        state.songname = bar < 0 ? entry : entry.left(bar);
        state.songpath = pathinfolder(bar < 0 ? QString() : entry.mid(bar + 1), state.songname);
        if (isMidiSong(state.songname))
            resetseq();
    } while (f.File1->ListIndex() != row);
    playsong();
    state.loading = 0;
    direnable();
}

void startFolderSong(Form1Base& f) {
    addrecent();
    const int row = f.File1->ListIndex();
    state.songname = f.File1->List(row);
    emptyFindBox(f);
    state.songpath = pathinfolder(f.Dir1->Path(), f.File1->List(row));
    state.switching = 1;
    slidertostart();
    if (isMidiSong(state.songname))
        resetseq();
    if (f.File1->ListIndex() != row) {
        const int now = f.File1->ListIndex();
        if (now < 0) {
            // The list was rebuilt meanwhile: no song to start.
            state.switching = 0;
            return;
        }
        state.songname = f.File1->List(now);
        state.songpath = pathinfolder(f.Dir1->Path(), state.songname);
    }
    playsong();
    state.switching = 0;
}

} // namespace

void Form1::refreshfiles() {
    if (state.playlistmode == 1)
        return;
    File1->Clear();
    emptyFindBox(*this);
    // A folder that cannot be listed leaves the song list empty.
    QStringList songs;
    (void)fs::listFiles(Dir1->Path(), songs, isPlayableName);
    for (QString& name : songs)
        name = nameform(name);
    File1->AddItems(std::move(songs));
}

void Form1::dir1_Change() {
    if (state.busy == 1)
        return;
    refreshfiles();
    filepathchange();
}

void Form1::drive1_Change() {
    // Set while this handler falls back, so that the change it raises itself does not report
    // the failure a second time.
    static bool fallingBack = false;
    if (Dir1->setPath(forms::currentFolderOf(Drive1->Drive())) || fallingBack)
        return;
    dlgmsg("Error - Drive May Be Unavailable.", 0, "Drive Error");
    fallingBack = true;
    Drive1->setDrive(state.startdir);
    if (!Dir1->setPath(forms::currentFolderOf(Drive1->Drive()))) {
        // The start-up drive cannot be read either: the root.
        Drive1->setDrive(QStringLiteral("/"));
        if (!Dir1->setPath(forms::currentFolderOf(Drive1->Drive())))
            (void)Dir1->setPath(QStringLiteral("/"));
    }
    fallingBack = false;
}

void Form1::file1_Click() {
    if (state.busy == 1 || resetrunning() || state.loading == 1 || state.playmode == 3 ||
        File1->ListCount() == 0 || File1->ListIndex() < 0)
        return;
    if (MMControl1->Mode() != mci::ModeNotOpen) {
        state.busy = 1;
        stopblink();
        stopsong();
        state.busy = 0;
        MMControl1->setDeviceType(QStringLiteral("Sequencer"));
        slidertostart();
    }
    state.userpaused = 0;
    if (state.playlistmode == 1)
        startPlaylistSong(*this);
    else
        startFolderSong(*this);
}

} // namespace cantivo
