// The tray menu's commands: next song, pause and resume, stop and restart, volume, show,
// hide, about and quit.
#include "trayform.h"

#include "core/controlgroup.h"
#include "core/digitcaches.h"
#include "core/form1base.h"
#include "core/help.h"
#include "core/playback.h"
#include "core/slidertostart.h"
#include "core/songfiles.h"
#include "core/songlength.h"
#include "core/songnames.h"
#include "core/songreload.h"
#include "core/timedisplay.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "platform/forms/slider.h"

#include <QAction>

#include <algorithm>

namespace cantivo {

namespace {

// playrecent raises norecent, so a song started from the recent songs is not recorded again when
// Next leaves it. The flag holds for one song: it is cleared here either way.
void recordSongLeft() {
    if (state.norecent != 1)
        addrecent();
    state.norecent = 0;
}

} // namespace

void TrayForm::mnuNext_Click() {
    Form1Base& f = form1();
    state.userpaused = 0;
    // The press does not end the command: the checks below still run, and playmode is read again
    // after it.
    if (state.playmode == 3 && f.Command19->isEnabled())
        f.Command19->press();
    // Drops a Next that comes while a song is being started; playrecent, for one, raises switching
    // around resetseq and playsong.
    if (state.switching == 1)
        return;
    const int32 mode = f.MMControl1->Mode();
    const bool songOpen =
        mode == mci::ModeStopped || mode == mci::ModePaused || mode == mci::ModePlaying;
    // With no song open, Next goes on only if the file list has rows and the current song is not a
    // MIDI one.
    if (!(f.File1->ListCount() != 0 && !isMidiSong(state.songname)) && !songOpen)
        return;
    enablecontrols(1);
    if (state.playmode != 2) {
        // Checked before recordSongLeft, so a song that is not left does not enter the recent
        // songs.
        if (f.List1->ListCount() == 0)
            return;
        recordSongLeft();
        playnext();
        return;
    }
    // Manual Select does not wrap round: with 5 rows and row 4 selected, Next does nothing.
    if (f.File1->ListCount() == 0 || f.File1->ListIndex() == f.File1->ListCount() - 1)
        return;
    recordSongLeft();
    // The row below the selected one, the first when none is; its click starts it.
    f.File1->setListIndex(f.File1->ListIndex() + 1);
}

// One menu item both pauses and resumes; the player's mode decides, not the item's text. In other
// modes nothing happens.
void TrayForm::mnuPause_Click() {
    Form1Base& f = form1();
    mci::MMControl& player = *f.MMControl1;
    const int32 mode = player.Mode();
    if (mode == mci::ModePlaying) {
        enablecontrols(0);
        items.mnuPause->setText(QStringLiteral("Play"));
        state.userpaused = 1;
        stopblink();
        forcedigitredraw();
        updateled();
        // Blink mode 1 marks a paused song, mode 2 in mnuStop_Click a stopped one.
        state.blinkmode = 1;
        f.Timer3->setInterval(250);
        f.Timer3->setEnabled(true);
        player.setCommand(QStringLiteral("Pause"));
        // A paused song has to be resumed before it can be stopped from here; mnuStop_Click has no
        // branch for the paused mode.
        items.mnuStop->setEnabled(false);
    } else if (mode == mci::ModePaused) {
        enablecontrols(0);
        items.mnuPause->setText(QStringLiteral("Pause"));
        // With Notify on the resumed song still reports its end.
        player.setNotify(true);
        player.setCommand(QStringLiteral("Play"));
        player.setEnabled(true);
        items.mnuStop->setEnabled(true);
        stopblink();
    }
}

void TrayForm::mnuStop_Click() {
    Form1Base& f = form1();
    mci::MMControl& player = *f.MMControl1;
    const int32 mode = player.Mode();
    if (mode == mci::ModePlaying) {
        enablecontrols(0);
        slidertostart();
        resetseq();
        items.mnuPause->setText(QStringLiteral("Pause"));
        items.mnuPause->setEnabled(false);
        items.mnuStop->setText(QStringLiteral("Play"));
        // A name that yields no device type leaves the player with the type it has.
        const QString device = devicetypeof(state.songname);
        if (!device.isEmpty())
            player.setDeviceType(device);
        // The restart below sends only Play and opens nothing, so it relies on the song being
        // loaded again here.
        reloadpaused();
        f.setCaption(QStringLiteral("Cantivo"));
        f.Label6->setCaption(QString());
        resetled();
        stopblink();
        f.Timer3->setInterval(250);
        state.blinkmode = 2;
        f.Timer3->setEnabled(true);
        forms::DoEvents();
    } else if (mode == mci::ModeStopped) {
        enablecontrols(0);
        // With Notify on the restarted song still reports its end.
        player.setNotify(true);
        player.setCommand(QStringLiteral("Play"));
        player.setEnabled(true);
        f.setCaption("Cantivo - Playing " + state.songname);
        items.mnuPause->setText(QStringLiteral("Pause"));
        items.mnuStop->setText(QStringLiteral("Stop"));
        items.mnuPause->setEnabled(true);
        // Set before Length() is read, since the length is counted in the current time format.
        player.setTimeFormat(0);
        f.Label6->setCaption(lengthtext(player.Length()));
        stopblink();
    }
}

// The sliders run upside down: a lower value is louder, so VolUp_Click passes -20. The ends are
// held: 10 - 20 becomes 0, and 90 + 20 becomes 100.
void TrayForm::changeVolume(int step) {
    Form1Base& f = form1();
    int left = std::clamp(f.Slider2->Value() + step, 0, 100);
    const int right = std::clamp(f.Slider3->Value() + step, 0, 100);
    // With Check1 set the left side takes the right one's value: from 40 and 60, a step of 20
    // gives 80 on both.
    if (f.Check1->Value() == 1)
        left = right;
    f.Slider2->setValue(left);
    f.Slider3->setValue(right);
    // Timer6 does not tick while the volume is applied, and it runs afterwards even if it was off
    // before.
    f.Timer6->setEnabled(false);
    f.setvolume();
    f.Timer6->setEnabled(true);
}

void TrayForm::VolUp_Click() {
    changeVolume(-20);
}

void TrayForm::VolDown_Click() {
    changeVolume(20);
}

void TrayForm::mnuActivate_Click() {
    restore();
}

// The main window is hidden but not unloaded; restore makes it visible again.
void TrayForm::mnuHide_Click() {
    form1().setVisible(false);
}

void TrayForm::mnuAbout_Click() {
    showaboutbox();
}

void TrayForm::mnuQuit_Click() {
    form1().Unload();
}

} // namespace cantivo
