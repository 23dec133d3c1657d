// The end of a song: the pause between songs, then the same song again, the song reloaded in
// Manual Select, the next handed-over song in command-line mode, or the queue's next song.
#include "form1.h"

#include "core/controlgroup.h"
#include "core/delay.h"
#include "core/dialogs.h"
#include "core/playback.h"
#include "core/resetrun.h"
#include "core/slidertostart.h"
#include "core/songfiles.h"
#include "core/songnames.h"
#include "core/songreload.h"
#include "core/timedisplay.h"
#include "core/trayicon.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "platform/fs/fs.h"
#include "state/sharedstate.h"

namespace cantivo {

// Carries out what follows when the player reports a song's end. mmcontrol1_Done filters the
// notifications, then picks one way on: command-line mode at once, the others after the optional
// pause. The two song-end helpers share the reload steps, and both leave early when songfilefound
// has cleared the song, so nothing is reloaded from an empty path. The tray items changed here
// match a song that is loaded but not playing: nothing to pause, and the Stop item offers Play.
void Form1::showtrayreloaded() {
    if (state.showtray == 0)
        return;
    settrayitemcaption(TrayItem::Pause, QStringLiteral("Pause"));
    settrayitemenabled(TrayItem::Pause, false);
    settrayitemcaption(TrayItem::Stop, QStringLiteral("Play"));
}

bool Form1::songfilefound() {
    if (fs::canOpenForReading(state.songpath))
        return true;
    dlgmsg("File was apparently deleted or moved.", 0, "Error");
    state.songname.clear();
    state.songpath.clear();
    stopsong();
    return false;
}

void Form1::mmcontrol1_Done(std::int16_t notifyCode) {
    if (notifyCode == mci::NotifyFailure)
        forms::Beep();
    // While busy is 1 the code itself is stopping or resetting the player, as the Reset button
    // does, so a completion then does not start another song.
    if (notifyCode != mci::NotifySuccessful || state.busy == 1)
        return;
    state.userpaused = 0;
    stopblink();
    resetled();
    if (state.playmode == 3) {
        commandlinesongend();
        return;
    }
    // waitdelay runs only when autodelay is not 0. The controls come back before the result is
    // looked at, so they are enabled even when another song has taken over.
    const bool goOn = state.autodelay == 0 || waitdelay();
    enablecontrols(1);
    // A song started during the pause plays on.
    if (!goOn)
        return;
    // Repeat is tested before Manual Select, so with autorepeat 1 and playmode 2 the song plays
    // again.
    if (state.autorepeat == 1) {
        state.switching = 1;
        stopsong();
        playsong();
        state.switching = 0;
        return;
    }
    if (state.playmode == 2) {
        manualselectsongend();
        return;
    }
    // A norecent of 1 skips one entry: it is cleared here, but a repeat or a Manual Select end
    // returns earlier and leaves it set.
    if (state.norecent != 1)
        addrecent();
    state.norecent = 0;
    if (List1->ListCount() == 0)
        resetlist();
    else
        playnext();
}

void Form1::commandlinesongend() {
    const ResetRun running;
    mci::MMControl& player = *MMControl1;
    slidertostart();
    if (isMidiSong(state.songpath))
        resetseq();
    showtrayreloaded();
    player.setFileName(state.songpath);
    // The old medium is closed with waiting on and notification off, so the close is complete
    // before the device type changes and does not report a song end of its own.
    if (!isMidiSong(state.songpath)) {
        player.setNotify(false);
        player.setWait(true);
        player.setCommand(QStringLiteral("Close"));
        forms::DoEvents();
        const QString device = devicetypeof(state.songpath);
        if (!device.isEmpty())
            player.setDeviceType(device);
    }
    if (!songfilefound())
        return;
    reloadpaused();
    setCaption(QStringLiteral("Cantivo"));
    Label6->setCaption(QString());
    resetled();
    slidertostart();
    // Each path leaves the list before it is tested, so one that cannot be opened is dropped and
    // the loop must end. With a missing first file and a readable second, the second plays and a
    // third stays queued. If none opens, the ended song stays loaded.
    while (List2->ListCount() != 0) {
        const QString next = List2->List(0);
        List2->RemoveItem(0);
        if (!fs::canOpenForReading(next))
            continue;
        state.songname = next;
        state.songpath = next;
        state.switching = 1;
        stopsong();
        playsong();
        state.switching = 0;
        player.setEnabled(true);
        return;
    }
}

void Form1::manualselectsongend() {
    const ResetRun running;
    slidertostart();
    if (isMidiSong(state.songname))
        resetseq();
    showtrayreloaded();
    if (!songfilefound())
        return;
    reloadpaused();
    setCaption(QStringLiteral("Cantivo"));
    Label6->setCaption(QString());
    resetled();
    stopblink();
    Label13->setCaption(QString());
    slidertostart();
}

} // namespace cantivo
