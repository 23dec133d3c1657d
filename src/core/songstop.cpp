// The song stop: stops and closes the device and, unless busy, clears the song's display.
#include "form1base.h"
#include "playback.h"
#include "slidertostart.h"
#include "state/sharedstate.h"
#include "timedisplay.h"
#include "trayicon.h"

#include "media/mci/mmcontrol.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"

namespace cantivo {

// Closes the device in any case, but while busy is 1 the caption, length, slider and digits keep
// what they show.
void stopsong() {
    Form1Base& f = form1();
    mci::MMControl& player = *f.MMControl1;
    f.Timer4->setEnabled(true);
    player.setEnabled(false);
    // With Notify off, neither "Stop" nor "Close" reports a completion that could pass for a song
    // end.
    player.setNotify(false);
    player.setWait(true);
    player.setCommand(QStringLiteral("Stop"));
    // Wait is given anew for "Close", as it was for "Stop".
    player.setWait(true);
    player.setCommand(QStringLiteral("Close"));
    if (state.busy != 1) {
        if (state.extended == 1)
            f.Text1->setText(QString());
        f.setCaption(QStringLiteral("Cantivo"));
        f.Label13->setCaption(QString());
        player.setDeviceType(QStringLiteral("Sequencer"));
        // Leaves the slider where it is when resumepos is set, so a pending resume keeps its
        // place.
        slidertostart();
        f.Label6->setCaption(QString());
        resetled();
    }
    if (state.showtray != 0) {
        settrayitemcaption(TrayItem::Pause, QStringLiteral("Pause"));
        settrayitemcaption(TrayItem::Stop, QStringLiteral("Stop"));
        settrayitemenabled(TrayItem::Pause, false);
        settrayitemenabled(TrayItem::Stop, false);
    }
    // Has an effect only while Timer3 runs, so stopping without a blinking colon changes nothing.
    stopblink();
}

} // namespace cantivo
