#pragma once
#include "control.h"

#include <QGroupBox>

namespace forms {

// A captioned container; children are placed relative to it.
class Frame : public Control<QGroupBox> {
public:
    explicit Frame(QWidget* parent, const QString& caption = {}) : Control<QGroupBox>(parent) {
        setTitle(caption);
    }
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
};

} // namespace forms
