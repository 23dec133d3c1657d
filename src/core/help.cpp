/*
 * Forwards each call through a registered function pointer, so callers need not know the window
 * classes. Registering again replaces the earlier function, and registering null switches the call
 * off.
 */
#include "help.h"

namespace cantivo {

namespace {
void (*showHelpWindow)(int) = nullptr;
void (*closeHelpWindow)() = nullptr;
void (*showAboutBox)() = nullptr;
} // namespace

void setHelpWindow(void (*show)(int topic), void (*close)()) {
    showHelpWindow = show;
    closeHelpWindow = close;
}

void setAboutBox(void (*show)()) {
    showAboutBox = show;
}

void showhelp(int topic) {
    if (showHelpWindow)
        showHelpWindow(topic);
}

void closehelp() {
    if (closeHelpWindow)
        closeHelpWindow();
}

void showaboutbox() {
    if (showAboutBox)
        showAboutBox();
}

} // namespace cantivo
