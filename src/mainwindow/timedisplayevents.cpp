// The time display's pictures, its blink and animation timers and the clicks on its digits.
#include "form1.h"

#include "assets/pictures/picturenames.h"
#include "core/digitcaches.h"
#include "core/timedisplay.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/image.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/picturefiles.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"

namespace cantivo {

// Loads the time display's pictures and drives them from two timers and a click. The three image
// lists are filled in numeric order because the handlers pick pictures by their position, counted
// from 1, and they are filled before the first pictures are taken from them. Timer3 blinks the
// colon or the whole display, Timer4 steps the animation, and a click on a digit or the colon
// switches the time shown.
void Form1::setupTimeDisplay() {
    for (int i = 1; i <= pictures::digitListCount; ++i)
        ImageList1->add(forms::loadPicture(picturePath(pictures::digitList(i))));
    for (int i = 1; i <= pictures::colonListCount; ++i)
        ImageList2->add(forms::loadPicture(picturePath(pictures::colonList(i))));
    for (int frame = 1; frame <= pictures::animationFrames; ++frame)
        ImageList3->add(forms::loadPicture(picturePath(pictures::animationFrame(frame))));
    // The design pictures: 00:00 in green and the resting animation frame.
    for (forms::Image* digit : {Tens, Ones, Tenths, Hundredths})
        digit->setPicture(ImageList1->ListImages(1));
    Image1->setPicture(ImageList2->ListImages(1));
    Image2->setPicture(ImageList3->ListImages(1));

    Timer3->Tick = [this] { timer3_Timer(); };
    Timer4->Tick = [this] { Timer4_Timer(); };
    for (forms::Image* picture : {Tens, Ones, Image1, Tenths, Hundredths})
        picture->Click = [this] { digit_Click(); };
}

void Form1::timer3_Timer() {
    // The phase alternates between 0 and 1, so two ticks make one full blink.
    blinkphase_ = 1 - blinkphase_;
    switch (state.blinkmode) {
    case 1:
        showcolon(blinkphase_ == 1 ? 2 : 1);
        break;
    case 2:
        showcolon(blinkphase_ == 1 ? 3 : 4);
        break;
    default:
        if (blinkphase_ == 1) {
            // The blanks below go straight onto the digits, so a redraw is forced for updateled to
            // paint the digits again in the other phase, even if the time has not moved.
            forcedigitredraw();
            // The blank depends on the display setting: a display of 1 takes picture 32 of the
            // digit list.
            const QPixmap blank = ImageList1->ListImages(state.display + 31);
            for (forms::Image* digit : {Tens, Ones, Tenths, Hundredths})
                digit->setPicture(blank);
            showcolon(2);
        } else {
            updateled();
            showcolon(1);
        }
        break;
    }
}

void Form1::Timer4_Timer() {
    if (state.animated == 0)
        return;
    const std::int32_t mode = MMControl1->Mode();
    if (mode == mci::ModePaused || mode == mci::ModePlaying) {
        // Steps through 1 to animationFrames and wraps: with 4 frames, 3 gives 4 and 4 gives 1.
        animationframe_ = animationframe_ % pictures::animationFrames + 1;
        Image2->setPicture(ImageList3->ListImages(animationframe_));
    } else {
        // Only the picture goes back to rest. animationframe_ keeps its value, so the next song
        // continues from the frame after it.
        Image2->setPicture(ImageList3->ListImages(1));
    }
}

void Form1::digit_Click() {
    // Swaps 0 and 1; the display is updated at once instead of waiting for a timer.
    state.timemethod = static_cast<int16>(1 - state.timemethod);
    updateled();
}

} // namespace cantivo
