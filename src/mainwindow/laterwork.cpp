#include "laterwork.h"
#include "form1.h"

namespace cantivo {

void loadtrayform() {}
void closetrayform() {}
void disabletraysongitems() {}
void showquicktips() {}
void closenoteswindow() {}
void closehelp() {}

int Form1::findsynth() {
    return 0;
}
void Form1::readstartvolume() {}
void Form1::receivehandover(const QString&) {}
void Form1::filepathchange() {}

} // namespace cantivo
