#pragma once
#include "control.h"

#include <QRadioButton>

namespace forms {

// Option buttons of one container exclude each other. Selecting one from code raises its
// Click once; selecting the one already selected raises nothing.
class OptionButton : public Control<QRadioButton> {
public:
    explicit OptionButton(QWidget* parent, const QString& caption = {})
        : Control<QRadioButton>(parent) {
        setText(caption);
        connect(this, &QRadioButton::clicked, this, [this] {
            if (Click)
                Click();
        });
    }
    bool Value() const { return isChecked(); }
    void setValue(bool value) {
        if (value == isChecked())
            return;
        setChecked(value);
        if (value && Click)
            Click();
    }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    std::function<void()> Click;
};

} // namespace forms
