#pragma once
// The digit caches of the time display.

#include "state/sharedstate.h"

namespace cantivo {

// Makes the next display update draw all four digits, whatever they show now.
inline void forcedigitredraw() {
    state.ledtens = -1;
    state.ledones = -1;
    state.ledtenths = -1;
    state.ledhundredths = -1;
}

} // namespace cantivo
