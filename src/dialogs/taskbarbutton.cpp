#include "taskbarbutton.h"

#include "platform/forms/windowshown.h"
#include "platform/forms/windowstyle.h"

namespace cantivo {

namespace {

// How long a window manager on a busy machine may take to show a window.
constexpr int ShownWithinMs = 5000;

} // namespace

void showwithstyle(forms::Form& window, std::int32_t exstyle) {
    // A window just shown may not be on the screen yet. Hidden and shown again before the
    // window manager has put it there, it can be left unmapped: the manager takes the hiding
    // after the showing and withdraws the window.
    forms::WaitUntilShown(window, ShownWithinMs);
    window.setVisible(false);
    forms::SetWindowLongA(&window, forms::GWL_EXSTYLE, exstyle);
    window.Show();
}

} // namespace cantivo
