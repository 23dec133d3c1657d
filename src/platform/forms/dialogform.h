#pragma once
#include "form.h"

class QPushButton;

namespace forms {

// A fixed dialog window: Enter presses the focused button, or the default button when the
// focus is elsewhere; Escape presses the cancel button, or does nothing when there is none.
class DialogForm : public Form {
public:
    DialogForm();
    void setDefaultButton(QPushButton* button) { defaultButton_ = button; }
    void setCancelButton(QPushButton* button) { cancelButton_ = button; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace forms
