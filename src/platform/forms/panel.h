#pragma once
#include "control.h"

#include <QFrame>

namespace forms {

// A 3-D panel or a filled shape: a container with a bevel and an optional back colour.
class Panel : public Control<QFrame> {
public:
    explicit Panel(QWidget* parent, bool sunken = true) : Control<QFrame>(parent) {
        setFrameStyle(QFrame::Panel | (sunken ? QFrame::Sunken : QFrame::Raised));
        setLineWidth(2);
    }
    void setBackColor(const QColor& c) {
        QPalette p = palette();
        p.setColor(QPalette::Window, c);
        setPalette(p);
        setAutoFillBackground(true);
    }
};

} // namespace forms
