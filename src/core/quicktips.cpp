/*
 * Keeps two function pointers and calls through them, so that callers do not depend on the
 * window's own code.
 */
#include "quicktips.h"

namespace cantivo {

namespace {
void (*showWindow)() = nullptr;
void (*closeWindow)() = nullptr;
} // namespace

void setQuickTips(void (*show)(), void (*close)()) {
    showWindow = show;
    closeWindow = close;
}

void showquicktips() {
    if (showWindow)
        showWindow();
}

void closequicktips() {
    if (closeWindow)
        closeWindow();
}

} // namespace cantivo
