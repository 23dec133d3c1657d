#pragma once
// A window's own taskbar button on or off: the window is hidden, given the extended style
// (exstyleapp with the button, exstyle without) and shown again, not modal.

#include "platform/forms/form.h"

#include <cstdint>

namespace cantivo {

void showwithstyle(forms::Form& window, std::int32_t exstyle);

} // namespace cantivo
