#pragma once
// The program's own input box: the prompt dlgtext, the caption dlgtitle and the default text
// txtresult; "OK" leaves the typed text in txtresult, "Cancel" the empty text.

#include "platform/forms/dialogform.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace msgbox {

class TxtBox : public forms::DialogForm {
public:
    TxtBox();

    forms::Label* Label1;
    forms::TextBox* Text1;
    forms::CommandButton* Command1; // OK
    forms::CommandButton* Command2; // Cancel

private:
    void Form_Load();
};

TxtBox& txtbox();

} // namespace msgbox
