// Procedures whose behaviour lands with later work; each does nothing until then.
#include "help.h"
#include "noteswindow.h"
#include "quicktips.h"

namespace cantivo {

void reopennoteswindow() {}
void closenoteswindow() {}
void closequicktips() {}
void showhelp(int) {}
void closehelp() {}
void showaboutbox() {}

} // namespace cantivo
