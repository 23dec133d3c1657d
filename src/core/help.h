#pragma once
// The help window and the about box as every window calls them. The two windows register
// what these do as the program starts; until then they do nothing.

namespace cantivo {

// Shows the help window on the given topic of the help file (0: its contents).
void showhelp(int topic = 0);
// Closes the help window when it is open.
void closehelp();
// Shows the about box, modal.
void showaboutbox();

void setHelpWindow(void (*show)(int topic), void (*close)());
void setAboutBox(void (*show)());

} // namespace cantivo
