#include "laterwork.h"
#include "form1.h"

namespace cantivo {


void Form1::receivehandover(const QString&) {}
void Form1::Command19_Click() {}

} // namespace cantivo
