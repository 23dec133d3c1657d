#pragma once
// The secondary windows by their window code (curwin), so that the restore from the tray can
// bring back the window that was current. Each window registers itself once it exists.

#include "state/sharedstate.h"

namespace forms {
class Form;
}

namespace cantivo {

void setwindowofcode(int16 code, forms::Form* window);
// The window registered for the code, or nullptr.
forms::Form* windowofcode(int16 code);

} // namespace cantivo
