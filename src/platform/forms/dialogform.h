#pragma once
#include "form.h"

class QPushButton;

namespace forms {

// A fixed dialog window: Enter presses the focused button, or the default button when the
// focus is elsewhere; Escape does nothing.
class DialogForm : public Form {
public:
    explicit DialogForm(QWidget* parent = nullptr);
    void setDefaultButton(QPushButton* button) { defaultButton_ = button; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPushButton* defaultButton_ = nullptr;
};

} // namespace forms
