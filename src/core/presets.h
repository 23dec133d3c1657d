#pragma once
// The preset buttons of the main window.

namespace cantivo {

// Unless busy is 1, shows the twelve preset buttons not pressed; the presets stay as they are.
void releasepresets();

} // namespace cantivo
