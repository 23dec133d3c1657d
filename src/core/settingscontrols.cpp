/*
 * Guards each access to a main window control: hasForm1() is tested before form1() is called, then
 * the control's pointer before it is used.
 */
#include "settingscontrols.h"

#include "form1base.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/togglebutton.h"

namespace cantivo::settingscontrols {

void showModeName(const QString& name) {
    if (hasForm1() && form1().Label10)
        form1().Label10->setCaption(name);
}

// Each label is filled on its own, so one missing label does not stop the other; without File1 the
// total shows 0.
void showManualTotals() {
    if (!hasForm1())
        return;
    Form1Base& form = form1();
    if (form.Label4)
        form.Label4->setCaption("N/A");
    if (form.Label2)
        form.Label2->setCaption(QString::number(form.File1 ? form.File1->ListCount() : 0));
}

// The settings writer stores this as VolLocked=, so saving without a window writes 0.
int volumeLock() {
    return hasForm1() && form1().Check1 ? form1().Check1->Value() : 0;
}

void setVolumeLock(int16 value) {
    if (hasForm1() && form1().Check1)
        form1().Check1->setValue(value);
}

void setPresetTip(int n, const QString& file) {
    if (hasForm1() && form1().preset[n])
        form1().preset[n]->setToolTipText(file);
}

} // namespace cantivo::settingscontrols
