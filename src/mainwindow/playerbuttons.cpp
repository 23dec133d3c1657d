// The player's own Play, Pause and Stop buttons.
#include "form1.h"

#include "core/controlgroup.h"
#include "core/dialogs.h"
#include "core/digitcaches.h"
#include "core/playback.h"
#include "core/resetrun.h"
#include "core/slidertostart.h"
#include "core/songlength.h"
#include "core/songnames.h"
#include "core/songreload.h"
#include "core/timedisplay.h"
#include "core/trayicon.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"

namespace cantivo {

// Handles pending events before reading the mode, so the player can reach it first. On false the
// message has already been shown, and callers return without touching the caption or the tray
// items.
bool Form1::playsafterplay() {
    forms::DoEvents();
    forms::DoEvents();
    if (MMControl1->Mode() == mci::ModePlaying)
        return true;
    dlgmsg("Error - MCI Device may be in use.", 0, "Error");
    forms::DoEvents();
    return false;
}

// Works as a toggle: a playing song is paused, and any other mode leads to "Play". Setting cancel
// keeps the control from also acting on the click itself.
void Form1::MMControl1_PauseClick(bool& cancel) {
    mci::MMControl& player = *MMControl1;
    cancel = true;
    enablecontrols(0);
    if (player.Mode() == mci::ModePlaying) {
        setCaption(QStringLiteral("Cantivo - Paused"));
        state.userpaused = 1;
        stopblink();
        forcedigitredraw();
        updateled();
        state.blinkmode = 1;
        // While Timer3 is enabled MMControl1_StatusUpdate skips updateled(), so the display is
        // left to the blink. That is why the display is brought up to date just before.
        Timer3->setInterval(250);
        Timer3->setEnabled(true);
        if (state.showtray != 0) {
            settrayitemcaption(TrayItem::Pause, QStringLiteral("Play"));
            settrayitemcaption(TrayItem::Stop, QStringLiteral("Stop"));
            settrayitemenabled(TrayItem::Stop, false);
        }
        player.setWait(true);
        // The pause itself should not report an end. Both ways of resuming turn Notify on again
        // before their "Play".
        player.setNotify(false);
        player.setCommand(QStringLiteral("Pause"));
        return;
    }
    // Resume; userpaused keeps its value.
    player.setWait(false);
    player.setNotify(true);
    player.setCommand(QStringLiteral("Play"));
    if (!playsafterplay())
        return;
    setCaption("Cantivo - Playing " + state.songname);
    if (state.showtray != 0) {
        settrayitemcaption(TrayItem::Pause, QStringLiteral("Pause"));
        settrayitemenabled(TrayItem::Stop, true);
    }
    stopblink();
}

void Form1::mmcontrol1_PlayClick(bool& cancel) {
    mci::MMControl& player = *MMControl1;
    cancel = true;
    // With Notify on, a song resumed here still reports its end.
    player.setNotify(true);
    player.setCommand(QStringLiteral("Play"));
    if (!playsafterplay())
        return;
    setCaption("Cantivo - Playing " + state.songname);
    if (state.showtray != 0) {
        settrayitemcaption(TrayItem::Pause, QStringLiteral("Pause"));
        settrayitemenabled(TrayItem::Pause, true);
        settrayitemenabled(TrayItem::Stop, true);
        settrayitemcaption(TrayItem::Stop, QStringLiteral("Stop"));
    }
    // The time format decides the unit of Length(), so it is set before the length is read for the
    // label.
    player.setTimeFormat(0);
    Label6->setCaption(lengthtext(player.Length()));
    stopblink();
}

// Returns the song to its start and loads it again, ready for the next "Play". Unlike the pause
// and play handlers it leaves the cancel flag as it came.
void Form1::mmcontrol1_StopClick(bool&) {
    // Lives until the method returns, by the early return as well, and so also covers the DoEvents
    // at the end. Command9_Click does nothing while resetrunning() is true.
    const ResetRun running;
    mci::MMControl& player = *MMControl1;
    showtrayreloaded();
    enablecontrols(0);
    state.userpaused = 0;
    Label13->setCaption(QString());
    player.setEnabled(false);
    slidertostart();
    // The kind of song picks the device type before the file is opened. Extensions other than
    // these leave the device type as it was.
    const bool midi = isMidiSong(state.songname);
    const QString ext = extensionOf(state.songname);
    if (midi) {
        resetseq();
        player.setDeviceType(QStringLiteral("Sequencer"));
    } else if (ext == u".wav") {
        player.setDeviceType(QStringLiteral("WaveAudio"));
        forms::Beep();
    } else if (ext == u".avi") {
        player.setDeviceType(QStringLiteral("AVIVideo"));
    }
    // Everything below needs the file: without it there is no reload, no enabling of the player
    // here and no blink.
    if (!songfilefound())
        return;
    if (midi) {
        reloadpaused();
    } else {
        // The old device is stopped and closed before the file name is set and "Open" is sent, so
        // the reopened song stands at its beginning. Notify is off so that this stop is not taken
        // for the song's end.
        player.setNotify(false);
        player.setWait(true);
        player.setCommand(QStringLiteral("Stop"));
        player.setWait(true);
        player.setCommand(QStringLiteral("Close"));
        player.setFileName(state.songpath);
        player.setCommand(QStringLiteral("Open"));
    }
    player.setEnabled(true);
    setCaption(QStringLiteral("Cantivo"));
    Label6->setCaption(QString());
    resetled();
    stopblink();
    Timer3->setInterval(250);
    state.blinkmode = 2;
    Timer3->setEnabled(true);
    forms::DoEvents();
}

} // namespace cantivo
