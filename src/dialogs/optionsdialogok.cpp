// "OK" of the options dialog: stores the options, applies what they change in the other
// windows, restarts the play queue when a change calls for it, and unloads the dialog.
#include "optionsdialog.h"

#include "core/dialogs.h"
#include "core/form1base.h"
#include "core/noteswindow.h"
#include "core/quicktips.h"
#include "core/tips.h"
#include "core/trayicon.h"
#include "platform/convert/convert.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/inputblock.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"

namespace cantivo {

namespace {

int16 storedValue(const forms::CheckBox* box) {
    return box->Value() == 1 ? 1 : 0;
}

void closeModelessWindows() {
    closenoteswindow();
    closequicktips();
}

} // namespace

void Form2::Command1_Click() {
    // From the first hiding on the main window is in view; until this handler has finished it
    // takes no clicks, so that no second Options or Quit runs inside it.
    forms::InputBlock mainWindowWaits(&form1());

    // The window must stay within reach: without a tray icon it keeps a taskbar button.
    if (Check16->Value() == 0 && Check17->Value() == 0) {
        Check17->setValue(1);
        dlgmsg("One or both of these items must be checked", 0, "Error");
    }
    if (traychg == 1 && Check16->Value() == 0) {
        closetrayform();
        state.showtray = 0;
    }
    if (traychg == 1 && Check16->Value() == 1) {
        form1().setVisible(false);
        setVisible(false);
        closeModelessWindows();
        loadtrayform();
        form1().Show();
        state.showtray = 1;
    }
    if (barchg == 1) {
        closeModelessWindows();
        setVisible(false);
        if (Check17->Value() == 1) {
            form1().shownbar();
            state.showbar = 1;
        } else {
            form1().hidenbar();
            state.showbar = 0;
        }
    }
    state.beeps = storedValue(Check15);
    if (tooltipchg == 1) {
        state.showtips = storedValue(Check14);
        form1().settips();
    }
    storePosition();
    setVisible(false);
    forms::DoEvents();

    const auto preview = convert::toInt32(convert::Val(Text2->Text()));
    state.previewtime = preview && *preview >= 1 && *preview <= 59 ? *preview : 5;
    if (tipstartchg == 1) {
        state.tipfile = tipsFile();
        writeini(state.tipfile, "TIP", "START", Check5->Value() == 1 ? "T" : "F");
    }
    if (basechg == 1)
        applyBaseMode();
    if (colorchg == 1)
        applyColour();
    state.confirmexit = storedValue(Check13);
    applyAnimation();
    if (largechg == 1)
        applyLargeDisplay();
    state.autoreset = storedValue(Check1);
    if (mediachg == 1)
        applyMediaTypes();
    if (lowerchg == 1) {
        state.lowercase = storedValue(Check12);
        modechg = 1;
        form1().refreshfiles();
    }
    state.autonotes = storedValue(Check8);
    state.autorepeat = storedValue(Check2);
    state.autohide = storedValue(Check3);
    applyDelay();
    if (contchg == 1)
        state.continuous = storedValue(Check6);
    // Also while the box is disabled.
    state.reverse = storedValue(Check7);
    applyPresetsAndReset();
    applyPlayMode();
}

} // namespace cantivo
