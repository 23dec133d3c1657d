#pragma once
// The program's own message box. It shows dlgtext with the caption dlgtitle; dlgstyle 0 gives
// an "OK" box, any other value a "Yes"/"No" box, and the button pressed leaves -1, 1 or 0 in
// dlgstyle. It closes only through its buttons.

#include "platform/forms/dialogform.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/timer.h"

#include <QPixmap>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace forms {
class CommandButton;
class Image;
class Label;
} // namespace forms

namespace msgbox {

class DlgBox : public forms::DialogForm {
public:
    DlgBox();

    forms::Image* Image1;
    forms::Image* Image2;
    forms::Label* Label1;
    forms::CommandButton* Command2; // Yes
    forms::CommandButton* Command1; // OK
    forms::CommandButton* Command3; // No
    forms::ImageList ImageList1;
    forms::Timer Timer1;

    // Where the answer of the box now showing goes, besides dlgstyle.
    std::shared_ptr<std::int16_t> answer;
    // Runs fn once, when the box now open has closed.
    void whenClosed(std::function<void()> fn) { closed_.push_back(std::move(fn)); }

private:
    void Form_Load();
    void answerWith(std::int16_t result);

    QPixmap designIcon_;
    int frame_ = 0;
    std::vector<std::function<void()>> closed_;
};

DlgBox& dlgbox();

} // namespace msgbox
