// "Options...": the options dialog, modal; its OK applies the changes.
#include "form1.h"

#include "dialogs/form2.h"

namespace cantivo {

void Form1::Command1_Click() {
    form2().ShowModal();
}

} // namespace cantivo
