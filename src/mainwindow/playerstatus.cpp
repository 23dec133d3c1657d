// The player's status report every 500 ms: the display, the Preview cut-off and the blink of
// the last ten seconds.
#include "form1.h"

#include "core/delay.h"
#include "core/playback.h"
#include "core/timedisplay.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/listbox.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"

namespace cantivo {

void Form1::MMControl1_StatusUpdate() {
    if (state.busy == 1)
        return;
    if (!Timer3->Enabled())
        updateled();
    mci::MMControl& player = *MMControl1;
    if (player.Mode() != mci::ModePlaying)
        return;
    if (state.playmode == -1) {
        const std::int32_t played = player.Position() / 1000;
        if (state.userpaused != 0 || (played % 60 <= state.previewtime && played / 60 == 0))
            return;
        stopsong();
        // A song started during the pause plays on.
        if (state.autodelay != 0 && !waitdelay())
            return;
        if (List1->ListCount() == 0)
            resetlist();
        else
            playnext();
        return;
    }
    const std::int32_t remaining = player.Length() / 1000 - player.Position() / 1000;
    if (remaining / 60 == 0 && !Timer3->Enabled() && remaining % 60 <= 10) {
        state.blinkmode = 3;
        Timer3->setInterval(500);
        Timer3->setEnabled(true);
    }
}

} // namespace cantivo
