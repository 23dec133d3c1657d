#pragma once
#include "control.h"

#include <QPushButton>

namespace forms {

class CommandButton : public Control<QPushButton> {
public:
    explicit CommandButton(QWidget* parent, const QString& caption = {})
        : Control<QPushButton>(parent) {
        setText(caption);
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] {
            if (Click)
                Click();
        });
    }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // The button that Enter presses in its window.
    void setDefaultButton(bool isDefault) {
        setDefault(isDefault);
        setAutoDefault(isDefault);
    }
    // A click made by code, as the runtime's Value = True did.
    void press() {
        if (isEnabled())
            click();
    }

    std::function<void()> Click;
};

} // namespace forms
