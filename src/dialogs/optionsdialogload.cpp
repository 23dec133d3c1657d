// The options dialog's loading, closing and the handlers of its controls.
#include "optionsdialog.h"

#include "core/dialogs.h"
#include "core/tips.h"
#include "platform/convert/convert.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "platform/forms/windowplace.h"

namespace cantivo {

namespace {

// Only a stored value of exactly 1 counts as on; 0, 2 or -1 would all load as an unchecked box.
int checkedWhenOne(int value) {
    return value == 1 ? 1 : 0;
}

bool isDigit(int key) {
    return key >= '0' && key <= '9';
}

// Enter and Escape belong to the dialog's default and cancel buttons, Backspace to the box.
bool passesEveryFilter(int key) {
    return key == 8 || key == 13 || key == 27;
}

} // namespace

// The controls are built first because the later steps write to them. A change flag is cleared
// only after its controls are set: setting a control can run its click handler, and playModeClick,
// for one, raises modechg. A flag left at 1 would make OK apply a change nobody made.
void Form2::Form_Load() {
    buildControls();
    loadChecks();
    loadPlayMode();
    forms::placeWindow(*this, state.f2left, state.f2top);
    if (state.presetpathonly == 1)
        Option4[1]->setValue(true);
    else
        Option4[2]->setValue(true);
    // Stored type and button index differ for 0, which belongs to the third button; 1 and 2 match
    // theirs. Any other value selects nothing here.
    switch (state.resettype) {
    case 0:
        Option5[3]->setValue(true);
        break;
    case 1:
        Option5[1]->setValue(true);
        break;
    case 2:
        Option5[2]->setValue(true);
        break;
    default:
        break;
    }
    Check7->setValue(checkedWhenOne(state.reverse));
    // A stored 0 is shown as 5, the same time OK falls back to when the box holds nothing from 1
    // to 59.
    Text2->setText(state.previewtime == 0 ? QStringLiteral("5")
                                          : QString::number(state.previewtime));
    Check6->setValue(checkedWhenOne(state.continuous));
    contchg = 0;
    modechg = 0;
    state.tipfile = tipsFile();
    // This switch is kept in the tips file, so state.tipfile has to be set before the read. Only
    // "T", with blanks around it ignored, checks the box.
    Check5->setValue(readini(state.tipfile, "TIP", "START").trimmed() == "T" ? 1 : 0);
    tipstartchg = 0;
}

void Form2::loadChecks() {
    // Setting these runs their click handlers: the tray, taskbar and tooltip flags become 1
    // for a box that loads checked.
    Check16->setValue(checkedWhenOne(state.showtray));
    Check17->setValue(checkedWhenOne(state.showbar));
    Check15->setValue(checkedWhenOne(state.beeps));
    Check14->setValue(checkedWhenOne(state.showtips));
    (state.playlistmode != 0 ? Option11 : Option10)->setValue(true);
    // Selecting either option above runs its click handler, so the flag is cleared after it; at 1
    // it would make OK run applyBaseMode.
    basechg = 0;
    Check13->setValue(checkedWhenOne(state.confirmexit));
    Text1->setText(convert::StrTrimmed(state.autodelaytime));
    // Here any value but 0 means on, unlike the boxes that go through checkedWhenOne. The time is
    // filled in either way and stays visible while its box is disabled.
    const bool delay = state.autodelay != 0;
    Check4->setValue(delay ? 1 : 0);
    Text1->setEnabled(delay);
    Label1->setEnabled(delay);
    Check9->setValue(checkedWhenOne(state.allowwav));
    mediachg = 0;
    switch (state.display) {
    case 0:
        Option7->setValue(true);
        break;
    case 1:
        Option8->setValue(true);
        break;
    case 2:
        Option9->setValue(true);
        break;
    default:
        break;
    }
    colorchg = 0;
    Check12->setValue(checkedWhenOne(state.lowercase));
    lowerchg = 0;
    Check1->setValue(checkedWhenOne(state.autoreset));
    Check2->setValue(checkedWhenOne(state.autorepeat));
    Check3->setValue(checkedWhenOne(state.autohide));
    Check8->setValue(checkedWhenOne(state.autonotes));
    Check10->setValue(checkedWhenOne(state.extended));
    Check11->setValue(checkedWhenOne(state.animated));
    largechg = 0;
}

// With playmode 2, for example, the third test disables the reverse box, and the fourth selects
// Option3 and disables the continuous box.
void Form2::loadPlayMode() {
    // Four tests in turn; selecting an option also runs its click handler.
    if (state.playmode == -1) {
        Option6->setValue(true);
        Text2->setEnabled(true);
        Label2->setEnabled(true);
    }
    if (state.playmode == 0) {
        Option1->setValue(true);
        Text2->setEnabled(false);
        Label2->setEnabled(false);
    }
    if (state.playmode != 1) {
        Check7->setEnabled(false);
        Label3->setEnabled(false);
    } else {
        Option2->setValue(true);
        Check7->setEnabled(true);
        Label3->setEnabled(true);
    }
    if (state.playmode != 2) {
        Check6->setEnabled(true);
        Label4->setEnabled(true);
    } else {
        Option3->setValue(true);
        Check6->setEnabled(false);
        Label4->setEnabled(false);
    }
}

void Form2::storePosition() {
    state.f2top = Top();
    state.f2left = Left();
}

void Form2::Form_Unload() {
    storePosition();
    state.curwin = 1;
    // The controls go; the handler that closed the dialog may still be running on them.
    canvas_->hide();
    canvas_->deleteLater();
    canvas_ = nullptr;
}

// Each argument enables or disables one control together with its label; the values in them are
// kept. The raised modechg is what lets applyPlayMode act on the selected option.
void Form2::playModeClick(bool reverse, bool preview, bool continuous) {
    modechg = 1;
    Check7->setEnabled(reverse);
    Label3->setEnabled(reverse);
    Text2->setEnabled(preview);
    Label2->setEnabled(preview);
    Check6->setEnabled(continuous);
    Label4->setEnabled(continuous);
}

void Form2::check4_Click() {
    const bool on = Check4->Value() == 1;
    Text1->setEnabled(on);
    Label1->setEnabled(on);
}

// If this click cleared the last of the two boxes, it is checked again before the message appears.
// The flag is raised on both paths.
void Form2::trayOrBarClick(forms::CheckBox* clicked, int16& flag) {
    if (Check16->Value() == 0 && Check17->Value() == 0) {
        clicked->setValue(1);
        dlgmsg("One or both of these items must be checked", 0, "Error");
    }
    flag = 1;
}

// A refused key is handed back as 0 through the reference. Keys are judged one by one: the
// characters of "12.5" pass, while a minus sign or a comma is refused.
void Form2::text1_KeyPress(int& keyAscii) {
    if (passesEveryFilter(keyAscii) || isDigit(keyAscii) || keyAscii == '.')
        return;
    keyAscii = 0;
    forms::Beep();
}

void Form2::Text2_KeyPress(int& keyAscii) {
    if (passesEveryFilter(keyAscii) || isDigit(keyAscii))
        return;
    keyAscii = 0;
    forms::Beep();
}

void Form2::Command3_Click() {
    storePosition();
    Unload();
}

} // namespace cantivo
