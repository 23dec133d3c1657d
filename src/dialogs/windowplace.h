#pragma once
// Where a secondary window opens: centred on the screen, then at the remembered Left and Top,
// each only when it is not 0 (Left first).

#include "platform/forms/form.h"

#include <cstdint>

namespace cantivo {

void placewindow(forms::Form& window, std::int32_t left, std::int32_t top);

} // namespace cantivo
