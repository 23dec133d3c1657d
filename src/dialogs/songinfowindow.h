#pragma once
// "Information": the current MIDI song's name, size, file type and number of tracks, and the
// texts of its text meta events sorted into six boxes by type. It scans the file each time it
// is activated.

#include "platform/forms/dialogform.h"

#include <array>
#include <cstdint>

namespace forms {
class CommandButton;
class Image;
class Label;
class MultiLineTextBox;
class TextBox;
} // namespace forms

namespace cantivo {

class Form3 : public forms::DialogForm {
public:
    Form3();

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    // OK.
    void Command1_Click();

    forms::Image* Image1;
    forms::Label* Label3;
    forms::TextBox* text2;
    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label12;
    forms::Label* Label13;
    forms::Label* Label4;
    forms::Label* Label5;
    forms::Label* Label6;
    forms::Label* Label7;
    forms::Label* Label8;
    forms::Label* Label9;
    forms::Label* Label10;
    forms::Label* Label11;
    // Text1(1) to Text1(6): general text, copyright, track names, instrument names, lyrics,
    // and markers, cue points and the other types.
    std::array<forms::MultiLineTextBox*, 7> Text1{};
    forms::CommandButton* Command1;

private:
    void recordPosition();

    // The number of the newest scan: an older one that resumes after a yield writes nothing.
    std::uint64_t newestscan_ = 0;
};

// The window, created on first use.
Form3& form3();

} // namespace cantivo
