/*
 * Handles Enter and Escape for a dialog window. Both keys are accepted even when no button is
 * clicked, so they do not reach Form; other keys do.
 */
#include "dialogform.h"

#include <QKeyEvent>
#include <QPushButton>

namespace forms {

DialogForm::DialogForm() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void DialogForm::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // A focused button takes precedence even when disabled; the default button is then not
        // tried.
        QPushButton* target = focused ? focused : defaultButton_;
        if (target && target->isVisible() && target->isEnabled())
            target->click();
        e->accept();
        return;
    }
    case Qt::Key_Escape:
        if (cancelButton_ && cancelButton_->isVisible() && cancelButton_->isEnabled())
            cancelButton_->click();
        e->accept();
        return;
    default:
        Form::keyPressEvent(e);
    }
}

} // namespace forms
