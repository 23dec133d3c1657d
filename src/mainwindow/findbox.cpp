// The find box: typing selects the first song whose name begins with the typed text, without
// playing it; Enter plays it; emptying or leaving the box goes back to the current song.
#include "form1.h"

#include "core/controlgroup.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"
#include "state/sharedstate.h"

namespace cantivo {

void Form1::text2_Change() {
    if (File1->ListCount() == 0 || !text2->Enabled() || state.text2busy == 1)
        return;
    const QString typed = text2->Text().toLower();
    if (typed.isEmpty()) {
        enablecontrols(0);
        return;
    }
    state.busy = 1;
    for (int i = 0; i < File1->ListCount(); ++i) {
        const QString row = File1->List(i).toLower();
        if (row.startsWith(typed)) {
            File1->setListIndex(i);
            disablecontrols();
            break;
        }
        // The list is in this order: no row further down can begin with the typed text.
        if (row > typed)
            break;
    }
    state.busy = 0;
}

void Form1::text2_KeyPress(int& keyAscii) {
    if (keyAscii != 13)
        return;
    // The song list is off exactly while a match is shown.
    if (!text2->Text().isEmpty() && File1->ListCount() > 0 && File1->ListIndex() != -1 &&
        !File1->Enabled()) {
        state.text2busy = 1;
        // Disabled while the song starts, so that the loss of focus does not re-select.
        text2->setEnabled(false);
        enablecontrols(1);
        file1_Click();
        text2->setEnabled(true);
    }
    keyAscii = 0;
}

void Form1::text2_LostFocus() {
    if (text2->Enabled())
        enablecontrols(0);
}

void Form1::Label8_Click() {
    if (text2->isVisible() && text2->isEnabled())
        text2->setFocus(Qt::MouseFocusReason);
}

} // namespace cantivo
