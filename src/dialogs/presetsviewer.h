#pragma once
// The presets viewer: the twelve preset slots as rows of a folder and a file name, edited and
// stored back with OK.

#include "platform/forms/dialogform.h"

#include <array>

namespace forms {
class CommandButton;
class Image;
class Label;
class TextBox;
} // namespace forms

namespace cantivo {

class Form8 : public forms::DialogForm {
public:
    Form8();

    forms::Image* Image1;
    std::array<forms::TextBox*, 13> Text1{}; // 1 to 12: the folders
    std::array<forms::TextBox*, 13> text2{}; // 1 to 12: the file names
    forms::CommandButton* Command1;          // OK
    forms::CommandButton* Command2;          // Cancel
    forms::CommandButton* Command3;          // Clear All

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
};

// The one presets viewer of the run.
Form8& form8();

} // namespace cantivo
