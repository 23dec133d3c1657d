#pragma once
// The about box: the program's about text with two pictures and an OK button; modal.

#include "platform/forms/dialogform.h"

namespace forms {
class CommandButton;
class Image;
class Label;
} // namespace forms

namespace cantivo {

class Form5 : public forms::DialogForm {
public:
    Form5();

    forms::Image* Image1;
    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label3;
    forms::Image* Image2;
    forms::CommandButton* Command1;

private:
    void Form_Load();
    void storeposition();
};

Form5& form5();
// Makes showaboutbox (core/help.h) show this box.
void registeraboutbox();

} // namespace cantivo
