// The song start: opens songpath on its device and plays it.
#include "controlgroup.h"
#include "delay.h"
#include "dialogs.h"
#include "digitcaches.h"
#include "form1base.h"
#include "noteswindow.h"
#include "playback.h"
#include "presets.h"
#include "rememberedvolume.h"
#include "songfiles.h"
#include "songlength.h"
#include "state/sharedstate.h"
#include "timedisplay.h"
#include "trayicon.h"

#include "media/mci/mmcontrol.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/fs/fs.h"

namespace cantivo {

namespace {

// Outcome of the last start that got as far as "Play"; a start given up for an unknown extension
// leaves it as it was.
bool startFailed = false;

// Plays the opened song and tells whether it plays after at most two yields.
bool startsPlaying(mci::MMControl& player) {
    player.setNotify(true);
    player.setWait(false);
    player.setCommand(QStringLiteral("Play"));
    // Pending events run here so that the player's mode can change before it is tested.
    forms::DoEvents();
    if (player.Mode() != mci::ModePlaying)
        forms::DoEvents();
    return player.Mode() == mci::ModePlaying;
}

} // namespace

bool laststartfailed() {
    return startFailed;
}

// Opens the song with Wait on, then plays it with Wait off. Each way out calls direnable to undo
// dirdisable. A nonzero resumepos marks a resumed song: its presets are not released, its notes
// window is not reopened and its information is not fetched.
void playsong() {
    Form1Base& f = form1();
    mci::MMControl& player = *f.MMControl1;
    if (state.resumepos == 0)
        releasepresets();
    state.userpaused = 0;
    dirdisable();
    const QString device = devicetypeof(state.songpath);
    if (device.isEmpty()) {
        direnable();
        return;
    }
    player.setDeviceType(device);
    if (state.autonotes == 1 && state.resumepos == 0 &&
        fs::canOpenForReading(notefileof(state.songpath)))
        reopennoteswindow();
    applyrememberedvolume();

    player.setEnabled(false);
    player.setNotify(false);
    // "Open" has to be finished before the length is read below, hence Wait.
    player.setWait(true);
    player.setFileName(state.songpath);
    player.setCommand(QStringLiteral("Open"));
    // Set before Length is read, because lengthtext takes milliseconds.
    player.setTimeFormat(0);
    f.Label6->setCaption(lengthtext(player.Length()));
    // The start position goes in after "Open" and before the "Play" that uses it.
    if (state.resumepos != 0)
        player.setFrom(state.resumepos);
    forcedigitredraw();

    startFailed = !startsPlaying(player);
    if (startFailed) {
        dlgmsg("Error - MCI Device may be in use or file may be corrupt or have been deleted.", 0,
               "Error");
        f.setCaption(QStringLiteral("Cantivo"));
        resetled();
        forms::DoEvents();
        // The next song starts from its beginning, not at this one's resume position.
        state.resumepos = 0;
        direnable();
        return;
    }
    songstarted();
    f.setCaption("Cantivo - Playing " + state.songname);
    updateled();
    if (state.showtray != 0) {
        settrayitemenabled(TrayItem::Pause, true);
        settrayitemenabled(TrayItem::Stop, true);
        settrayitemcaption(TrayItem::Pause, QStringLiteral("Pause"));
        settrayitemcaption(TrayItem::Stop, QStringLiteral("Stop"));
    }
    player.setEnabled(true);
    if (state.resumepos == 0 && state.extended == 1)
        f.getsonginfo();
    // Cleared only here because the test above still needs it; the next song then starts from its
    // beginning.
    state.resumepos = 0;
    direnable();
}

} // namespace cantivo
