/*
 * Clears the pressed look of preset[1] to preset[12] in one loop, skipped while busy is 1.
 */
#include "presets.h"

#include "form1base.h"
#include "state/sharedstate.h"

#include "platform/forms/togglebutton.h"

namespace cantivo {

void releasepresets() {
    if (state.busy == 1)
        return;
    for (size_t n = 1; n <= 12; ++n)
        form1().preset[n]->setValue(false);
}

} // namespace cantivo
