#pragma once
// The quick-tips window as start-up, the main window and the options use it.

namespace cantivo {

// Closes the quick-tips window if it is open and shows it anew, not modal, with the next tip.
void showquicktips();
// Closes the quick-tips window if it is open.
void closequicktips();

} // namespace cantivo
