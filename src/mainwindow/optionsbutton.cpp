// "Options...": the options dialog, modal; its OK applies the changes.
#include "form1.h"

#include "dialogs/optionsdialog.h"

namespace cantivo {

void Form1::Command1_Click() {
    form2().ShowModal();
}

} // namespace cantivo
