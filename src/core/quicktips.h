#pragma once
// The quick-tips window as start-up, the main window and the options use it. The window
// registers what these do as the program starts; until then they do nothing.

namespace cantivo {

// Closes the quick-tips window if it is open and shows it anew, not modal, with the next tip.
void showquicktips();
// Closes the quick-tips window if it is open.
void closequicktips();

void setQuickTips(void (*show)(), void (*close)());

} // namespace cantivo
