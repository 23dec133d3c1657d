/*
 * Shows one reusable input box that takes its prompt, title and default text from the shared state
 * at each load. Both buttons write txtresult before they unload the form, so the result is in
 * place when the unload handler sets curwin back to 1.
 */
#include "txtbox.h"

#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "platform/forms/windowplace.h"
#include "state/sharedstate.h"

namespace msgbox {

using cantivo::state;

TxtBox::TxtBox()
    : Label1(new forms::Label(this)), Text1(new forms::TextBox(this)),
      Command1(new forms::CommandButton(this, "OK")),
      Command2(new forms::CommandButton(this, "Cancel")) {
    Move(0, 0, 5535, 1620);
    Label1->Move(240, 240, 3735, 735);
    Text1->Move(240, 1080, 3735, 285);
    Command1->Move(4320, 240, 975, 495);
    Command2->Move(4320, 840, 975, 495);
    setDefaultButton(Command1);
    QWidget::setTabOrder(Text1, Command1);
    QWidget::setTabOrder(Command1, Command2);

    Command1->Click = [this] {
        state.txtresult = Text1->Text();
        Unload();
    };
    // The caller cannot tell this from "OK" on an empty field: both leave the empty text.
    Command2->Click = [this] {
        state.txtresult = "";
        Unload();
    };
    OnLoad = [this] { Form_Load(); };
    Activate = [this] {
        if (Loaded())
            state.curwin = 10;
    };
    OnUnload = [](bool&) { state.curwin = 1; };
}

void TxtBox::Form_Load() {
    forms::centreWindow(*this);
    Label1->setCaption(state.dlgtext);
    setCaption(state.dlgtitle);
    Text1->setText(state.txtresult);
    // Selects the whole default text, so that typing replaces it.
    Text1->setSelStart(0);
    Text1->setSelLength(static_cast<int>(Text1->Text().size()));
    Text1->setFocus();
}

TxtBox& txtbox() {
    static TxtBox* box = new TxtBox;
    return *box;
}

} // namespace msgbox
