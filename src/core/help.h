#pragma once
// The help window and the about box as every window calls them.

namespace cantivo {

// Shows the help window on the given topic of the help file (0: its contents).
void showhelp(int topic = 0);
// Closes the help window when it is open.
void closehelp();
// Shows the about box, modal.
void showaboutbox();

} // namespace cantivo
