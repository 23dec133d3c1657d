// The "Reset" button: plays the sequencer reset file on demand and resumes the song where it
// was.
#include "form1.h"

#include "core/controlgroup.h"
#include "core/playback.h"
#include "core/resetrun.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/listbox.h"
#include "state/sharedstate.h"

namespace cantivo {

namespace {

bool songSelected(const Form1& f) {
    return f.File1->ListIndex() != -1 && f.File1->ListCount() != 0;
}

} // namespace

void Form1::SSCommand1_Click() {
    enablecontrols(0);
    if (state.resetfileok == 0)
        return;
    const ResetRun running;
    state.busy = 1;
    mci::MMControl& player = *MMControl1;
    if (songSelected(*this) || state.playmode == 3) {
        player.setEnabled(false);
        player.setCommand(QStringLiteral("Pause"));
        state.resumepos = player.Position();
        stopsong();
    }
    // The reset file plays even with automatic reset switched off.
    const std::int32_t keptResumepos = state.resumepos;
    const std::int32_t keptAutoreset = state.autoreset;
    state.resumepos = 0;
    state.autoreset = 1;
    resetseq();
    player.setEnabled(true);
    state.autoreset = keptAutoreset;
    state.resumepos = keptResumepos;
    if ((!state.songpath.isEmpty() && state.playmode == 3) || songSelected(*this))
        playsong();
    else
        stopsong();
    state.busy = 0;
}

} // namespace cantivo
