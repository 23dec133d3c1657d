#pragma once
// The quick-tips window: one tip at a time from the tips file, forwards and backwards, a copy
// to the clipboard, the help, and the start-up switch. Not modal; each opening shows the next
// tip.

#include "platform/forms/dialogform.h"

namespace forms {
class CheckBox;
class CommandButton;
class Image;
class Label;
class Panel;
} // namespace forms

namespace cantivo {

class Quick_Tip : public forms::DialogForm {
public:
    Quick_Tip();

    void shownbar();
    void hidenbar();

    forms::CommandButton* Quick_Tip_OK_Button;
    forms::CommandButton* Next_Tip_Button;
    forms::CommandButton* Command2;   // Previous Tip
    forms::CommandButton* Command1;   // Copy to Clipboard
    forms::CommandButton* Quick_Tip_; // Help
    forms::CheckBox* show_tip;
    forms::Panel* Shape1;
    forms::Image* Image1;
    forms::Label* Label1;
    forms::Label* tiplabel;

private:
    void Form_Load();
    void Quick_Tip_OK_Button_Click();
};

Quick_Tip& quicktip();
// Makes the shared module's quick-tips procedures (core/quicktips.h) work on this window.
void registerquicktip();

} // namespace cantivo
