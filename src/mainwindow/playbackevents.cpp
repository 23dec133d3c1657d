// The playback controls of the main window wired to their handlers, and the delay timer.
#include "form1.h"

#include "core/delay.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/timer.h"

namespace cantivo {

// The handlers capture this, so the form must outlive the controls' events. The cancel flags are
// passed on by reference, so what a handler writes reaches the player control.
void Form1::wirePlaybackEvents() {
    Command6->Click = [this] { Command6_Click(); };
    Command9->Click = [this] { Command9_Click(); };
    SSCommand1->Click = [this] { SSCommand1_Click(); };
    MMControl1->Done = [this](std::int16_t notifyCode) { mmcontrol1_Done(notifyCode); };
    MMControl1->StatusUpdate = [this] { MMControl1_StatusUpdate(); };
    MMControl1->PauseClick = [this](bool& cancel) { MMControl1_PauseClick(cancel); };
    MMControl1->PlayClick = [this](bool& cancel) { mmcontrol1_PlayClick(cancel); };
    MMControl1->StopClick = [this](bool& cancel) { mmcontrol1_StopClick(cancel); };
    Timer1->Tick = [this] { Timer1_Timer(); };
}

// Switching the timer off after the first tick makes it fire once per delay. Command6_Click ends a
// delay early with the same two steps.
void Form1::Timer1_Timer() {
    enddelay();
    Timer1->setEnabled(false);
}

} // namespace cantivo
