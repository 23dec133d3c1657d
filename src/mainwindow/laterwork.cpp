#include "laterwork.h"
#include "form1.h"

namespace cantivo {

void loadtrayform() {}
void closetrayform() {}
void disabletraysongitems() {}
void showquicktips() {}
void closenoteswindow() {}

void Form1::receivehandover(const QString&) {}
void Form1::getsonginfo() {}

} // namespace cantivo
