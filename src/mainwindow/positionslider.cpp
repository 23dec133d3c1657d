// The position slider: the seek, and the guard flags that keep the program's own moves of the
// slider and a held mouse button from seeking.
#include "form1.h"

#include "core/timedisplay.h"
#include "media/mci/mmcontrol.h"
#include "platform/convert/convert.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/forms/slider.h"
#include "state/sharedstate.h"

namespace cantivo {

namespace {

// The slider value is a percentage of the song's length: 25 of a length of 200000 gives 50000.
// Dividing by 100.0 keeps the fraction until the rounding, where a half goes to the even number,
// so 50 of a length of 5 gives 2.
std::int32_t seekTarget(const forms::Slider& slider, const mci::MMControl& player) {
    return static_cast<std::int32_t>(
        convert::roundHalfEven(slider.Value() / 100.0 * player.Length()));
}

} // namespace

void Form1::wirePositionSlider() {
    Slider1->MouseDown = [this](int) { Slider1_MouseDown(); };
    Slider1->Scroll = [this] { Slider1_Scroll(); };
    Slider1->Change = [this] { Slider1_Change(); };
    Slider1->MouseUp = [this](int) { Slider1_MouseUp(); };
}

// With sliderset at 1, Scroll and Change return at once until Slider1_MouseUp clears it.
void Form1::Slider1_MouseDown() {
    state.sliderdrag = 1;
    state.sliderset = 1;
}

void Form1::Slider1_Scroll() {
    if (state.sliderset == 1)
        return;
    const std::int32_t mode = MMControl1->Mode();
    if (mode == mci::ModePlaying || mode == mci::ModePaused)
        Label13->setCaption(convert::Str(Slider1->Value()) + "%");
}

void Form1::Slider1_Change() {
    if (state.sliderset == 1)
        return;
    mci::MMControl& player = *MMControl1;
    // The seek's "Play" reports the song's end like any other.
    if (player.Mode() == mci::ModePaused) {
        // A paused song is moved by playing from the target and pausing straight away, so it stays
        // paused at the new place.
        player.setFrom(seekTarget(*Slider1, player));
        player.setNotify(true);
        player.setCommand("Play");
        player.setCommand("Pause");
        updateled();
        return;
    }
    stopblink();
    if (player.Mode() != mci::ModePlaying) {
        // With nothing playing or paused there is nothing to seek in, so the slider goes back to
        // 0. sliderset keeps this setValue from entering Slider1_Change again.
        state.sliderset = 1;
        Slider1->setValue(0);
        state.sliderset = 0;
        return;
    }
    // The player stays disabled until "Play" has been sent, because DoEvents lets other events run
    // in between. The target is worked out after the first DoEvents, from the slider's value at
    // that moment.
    player.setEnabled(false);
    player.setCommand("Stop");
    forms::DoEvents();
    player.setFrom(seekTarget(*Slider1, player));
    forms::DoEvents();
    player.setNotify(true);
    player.setCommand("Play");
    player.setEnabled(true);
    updateled();
}

void Form1::Slider1_MouseUp() {
    state.sliderdrag = 0;
    // The focus moves while sliderset is still 1, so a slider change raised by the move does not
    // seek.
    MMControl1->setFocus();
    state.sliderset = 0;
}

} // namespace cantivo
