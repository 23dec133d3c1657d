/*
 * Centring comes first and covers both axes, so an axis whose given coordinate is 0 simply keeps
 * its centred place.
 */
#include "windowplace.h"

#include "platform/forms/runtime.h"

namespace cantivo {

void placewindow(forms::Form& window, std::int32_t left, std::int32_t top) {
    window.Move(forms::Screen::Width() / 2 - window.Width() / 2,
                forms::Screen::Height() / 2 - window.Height() / 2);
    if (left != 0)
        window.setLeft(left);
    if (top != 0)
        window.setTop(top);
}

} // namespace cantivo
