/*
 * Zeroes the slider with sliderset held at 1, so that its handlers ignore the write.
 */
#include "slidertostart.h"

#include "form1base.h"
#include "platform/forms/slider.h"
#include "state/sharedstate.h"

namespace cantivo {

void slidertostart() {
    if (state.resumepos != 0)
        return;
    state.sliderset = 1;
    form1().Slider1->setValue(0);
    state.sliderset = 0;
}

} // namespace cantivo
