#pragma once
// Steps of start-up and shutdown whose behaviour lands with later work; each does nothing
// until then.

#include <QString>

namespace cantivo {

void loadtrayform();
// Closes the tray window with its icon, when there is one.
void closetrayform();
void disabletraysongitems();

} // namespace cantivo
