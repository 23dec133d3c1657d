/*
 * Names the file before "Open" loads it, then sets Notify and Wait for the "Pause" that follows.
 */
#include "songreload.h"

#include "form1base.h"
#include "state/sharedstate.h"

#include "media/mci/mmcontrol.h"

namespace cantivo {

void reloadpaused() {
    mci::MMControl& player = *form1().MMControl1;
    player.setFileName(state.songpath);
    player.setCommand(QStringLiteral("Open"));
    player.setNotify(true);
    player.setWait(false);
    player.setCommand(QStringLiteral("Pause"));
}

} // namespace cantivo
