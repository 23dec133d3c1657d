/*
 * Routes the notes window calls through three function pointers that setNotesWindow replaces
 * together. Each is tested on its own, so a null one switches off just its call.
 */
#include "noteswindow.h"

namespace cantivo {

namespace {
void (*reopenWindow)() = nullptr;
void (*closeWindow)() = nullptr;
void (*closeWindowAtExit)() = nullptr;
} // namespace

void setNotesWindow(void (*reopen)(), void (*close)(), void (*closeAtExit)()) {
    reopenWindow = reopen;
    closeWindow = close;
    closeWindowAtExit = closeAtExit;
}

void reopennoteswindow() {
    if (reopenWindow)
        reopenWindow();
}

void closenoteswindow() {
    if (closeWindow)
        closeWindow();
}

void closenoteswindowatexit() {
    if (closeWindowAtExit)
        closeWindowAtExit();
}

} // namespace cantivo
