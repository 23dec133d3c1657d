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
    // The caption's colour.
    QColor ForeColor() const { return palette().color(QPalette::WindowText); }
    void setForeColor(const QColor& c) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        setPalette(p);
    }
};

} // namespace forms
