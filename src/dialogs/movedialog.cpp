/*
 * Moves the current song's file to a chosen folder and then brings the main window in line.
 * readsource fixes the source and builds the destination, and the drive and folder lists rebuild
 * the destination as they change. Command1_Click does the move from the two texts on show. On
 * success it updates the song's path in play mode 3, or the lists in the other modes, and unloads.
 * After a failed move the dialog is hidden but stays loaded, which showforcurrentsong allows for.
 */
#include "movedialog.h"

#include "core/dialogs.h"
#include "core/fileerrors.h"
#include "core/form1base.h"
#include "core/playback.h"
#include "core/songfiles.h"
#include "core/trayicon.h"
#include "core/windowcodes.h"
#include "platform/filelists/currentfolders.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/filelists/filelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "platform/forms/slider.h"
#include "platform/forms/textbox.h"
#include "platform/forms/windowplace.h"
#include "platform/fs/fs.h"
#include "state/sharedstate.h"

#include <QDir>

namespace cantivo {

namespace {

const QString SameFolderHint =
    QStringLiteral("  You may have tried to move the file to its current directory.");

} // namespace

Form6::Form6()
    : Frame1(new forms::Frame(this, "Original File")), Label1(new forms::Label(Frame1)),
      Frame2(new forms::Frame(this, "Move File To...")), Text1(new forms::TextBox(Frame2)),
      Drive1(new forms::DriveListBox(Frame2)), Dir1(new forms::DirListBox(Frame2)),
      File1(new forms::FileListBox(this)), Command1(new forms::CommandButton(this, "OK - Move It")),
      Command2(new forms::CommandButton(this, "Cancel - Don't Move")) {
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    setCaption("Move File...");
    Move(0, 0, 6615, 6255);
    Frame1->Move(240, 240, 6135, 615);
    Label1->Move(120, 240, 5895, 255);
    Label1->setWordWrap(false);
    Frame2->Move(240, 960, 6135, 4455);
    Text1->Move(120, 330, 5895, 285);
    Drive1->Move(120, 790, 5895, 315);
    Dir1->Move(120, 1280, 5895, 2055);
    File1->Move(360, 4440, 5895, 675);
    Command1->Move(240, 5640, 1695, 375);
    Command2->Move(4680, 5640, 1695, 375);
    // File1 is a child of the dialog and not of Frame2, yet lies within the frame's area, so it
    // has to be raised to be seen above it.
    File1->raise();
    OnLoad = [this] { Form_Load(); };
    Activate = [this] {
        // An activation that arrives after the window closed is not the current window.
        if (Loaded())
            state.curwin = 6;
    };
    OnUnload = [this](bool&) {
        storeposition();
        state.curwin = 1;
    };
    Dir1->Change = [this] { dir1_Change(); };
    Drive1->Change = [this] { drive1_Change(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] {
        storeposition();
        Unload();
    };
    setwindowofcode(6, this);
}

void Form6::showforcurrentsong() {
    // A dialog that is still loaded does not go through Form_Load again, so the source is read
    // here. One that is not loaded reads it in Form_Load.
    if (Loaded() && !readsource())
        return;
    ShowModal();
}

void Form6::Form_Load() {
    forms::placeWindow(*this, state.f6left, state.f6top);
    if (!state.movetodir.isEmpty() && fs::isFolder(state.movetodir)) {
        // The drive goes first, because its Change handler sets Dir1 to the current folder of that
        // drive; the remembered folder must be set after that to last.
        Drive1->setDrive(state.movetodir);
        (void)Dir1->setPath(state.movetodir);
    }
    File1->setPath(Dir1->Path());
    if (!readsource())
        return;
    // The drive to fall back to when a later choice of drive fails.
    olddrive = Drive1->Drive();
}

// In play mode 3 the song is known by its path; in the other modes by its name in the main
// window's folder.
bool Form6::readsource() {
    if (state.playmode == 3) {
        // For "/music/a.mid" the name is "a.mid" and the folder "/music/". Without a slash the
        // index is -1, so the whole text is the name and the folder is empty.
        const qsizetype slash = state.songpath.lastIndexOf(u'/');
        srcname = state.songpath.mid(slash + 1);
        srcdir = state.songpath.left(slash + 1);
        if (slash < 0) {
            srcdir = pathinfolder(QDir::currentPath(), QString());
            if (!fs::canOpenForReading(srcdir + srcname)) {
                dlgmsg("Error - Path is unspecified for the current file.  Can't locate file to "
                       "move it!",
                       0, "Error");
                Unload();
                return false;
            }
        }
        Label1->setCaption(state.songpath);
    } else {
        srcname = state.songname;
        Label1->setCaption(pathinfolder(form1().Dir1->Path(), state.songname));
    }
    Text1->setName(pathinfolder(Dir1->Path(), srcname));
    return true;
}

void Form6::dir1_Change() {
    Text1->setName(pathinfolder(Dir1->Path(), srcname));
    File1->setPath(Dir1->Path());
}

// Follows a change of drive by opening its current folder in Dir1. If that fails, the user is told
// and the drive noted at load is put back.
void Form6::drive1_Change() {
    // Set while this handler falls back, so that the change it raises itself does not report
    // the failure a second time.
    static bool fallingBack = false;
    if (Dir1->setPath(forms::currentFolderOf(Drive1->Drive())) || fallingBack)
        return;
    dlgmsg("Error - Drive May Be Unavailable.", 0, "Drive Error");
    fallingBack = true;
    Drive1->setDrive(olddrive);
    (void)Dir1->setPath(forms::currentFolderOf(Drive1->Drive()));
    fallingBack = false;
}

void Form6::storeposition() {
    state.f6top = Top();
    state.f6left = Left();
}

void Form6::Command1_Click() {
    // Hidden and not unloaded, so that the early returns below keep the chosen destination for
    // another try.
    setVisible(false);
    storeposition();
    const QString destination = Text1->Name();
    if (destination.isEmpty())
        return;
    // Taken from the label and not from the shared state, so the file moved is the one shown, even
    // if the song has changed since.
    const QString source = Label1->Caption();
    const fs::Result moved = fs::moveFile(source, destination);
    if (!moved.ok) {
        QString message = fileerror("Error on Move - ", moved.description);
        // The hint depends on this exact wording of the error; other failures are reported without
        // it.
        if (moved.description == "Permission denied")
            message += SameFolderHint;
        dlgmsg(message, 0, "Error on Move");
        return;
    }
    state.movetodir = Dir1->Path();
    state.resumepos = 0;
    state.userpaused = 0;
    if (state.playmode == 3) {
        // A song handed over meanwhile is not the one that moved.
        if (state.songpath == source) {
            // In this mode the name takes the full new path too, not just the file name.
            state.songname = destination;
            state.songpath = destination;
        }
        dlgmsg("File was moved to directory " + File1->Path(), 0, "Move Successful.");
    } else {
        updatemainwindow();
    }
    Form1Base& f = form1();
    // The moved file may have been the last one in the folder, which leaves nothing for Next to
    // play.
    if (f.File1->ListCount() == 0) {
        if (state.showtray != 0)
            settrayitemenabled(TrayItem::Next, false);
        f.Text1->setText(QString());
    }
    Unload();
}

// Takes the moved file out of the main window in one of three ways. With List1 empty, the song is
// stopped and the files are read again. In play mode 2 the selection is dropped and the files are
// read again. Otherwise the song leaves List1 and the next one starts.
void Form6::updatemainwindow() {
    Form1Base& f = form1();
    if (f.List1->ListCount() == 0) {
        state.busy = 0;
        stopsong();
        forms::DoEvents();
        state.busy = 1;
        f.refreshfiles();
        state.busy = 0;
        f.Label2->setCaption(QString());
        if (state.playmode != 2)
            f.Label4->setCaption(QString());
    } else if (state.playmode == 2) {
        // The selection is cleared before the refresh, as the old index may point to another file
        // once the list is shorter.
        f.File1->setListIndex(-1);
        f.refreshfiles();
    } else {
        for (int i = 0; i < f.List1->ListCount(); ++i) {
            // Compares with the name fixed when the source was read. The search ends at the first
            // match, so a second entry of the same name would stay.
            if (f.List1->List(i) == srcname) {
                f.List1->RemoveItem(i);
                break;
            }
        }
        // busy is 1 just for the refresh and back at 0 before events are handled.
        state.busy = 1;
        f.refreshfiles();
        state.busy = 0;
        forms::DoEvents();
        // sliderset is 1 while the code itself moves the slider back to the start, and must be 0
        // again before playnext.
        state.sliderset = 1;
        f.Slider1->setValue(0);
        state.sliderset = 0;
        playnext();
    }
}

Form6& form6() {
    // Made at the first call and kept, so olddrive and the chosen folder outlive a single showing.
    static Form6* window = new Form6;
    return *window;
}

} // namespace cantivo
