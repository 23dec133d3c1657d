/*
 * A checkable push button that reports user clicks and changes of value from code through one
 * callback, and mouse releases through another.
 */
#pragma once
#include "control.h"

#include <QMouseEvent>
#include <QPushButton>

namespace forms {

// A 3-D toggle button: Value true while it is down. Setting a different Value from code
// raises Click once.
class ToggleButton : public Control<QPushButton> {
public:
    explicit ToggleButton(QWidget* parent, const QString& caption = {})
        : Control<QPushButton>(parent) {
        setText(caption);
        setCheckable(true);
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] {
            if (Click)
                Click();
        });
    }
    bool Value() const { return isChecked(); }
    void setValue(bool value) {
        if (value == isChecked())
            return;
        // setChecked does not emit clicked, so Click is called by hand below and runs once.
        setChecked(value);
        if (Click)
            Click();
    }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    std::function<void()> Click;
    std::function<void(int button)> MouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The base class goes first: on a left click the value has changed and Click has run
        // before MouseUp.
        QPushButton::mouseReleaseEvent(e);
        // The right button gives 2, any other button 1.
        if (MouseUp)
            MouseUp(e->button() == Qt::RightButton ? 2 : 1);
    }
};

} // namespace forms
