/*
 * Gives a Qt check box a numeric Value and one Click callback for changes by the user and by code.
 */
#pragma once
#include "control.h"

#include <QCheckBox>

namespace forms {

// Value 0 unchecked, 1 checked. Setting a different Value from code raises Click once.
class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(QWidget* parent, const QString& caption = {}) : Control<QCheckBox>(parent) {
        setText(caption);
        // Qt does not emit clicked for setChecked, so setValue raises Click itself and it comes
        // once.
        connect(this, &QCheckBox::clicked, this, [this] {
            if (Click)
                Click();
        });
    }
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) {
        // Every value but 0 counts as checked, so setValue(2) on a checked box changes nothing.
        const bool checked = value != 0;
        if (checked == isChecked())
            return;
        setChecked(checked);
        if (Click)
            Click();
    }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    std::function<void()> Click;
};

} // namespace forms
