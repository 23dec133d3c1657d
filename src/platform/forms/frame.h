#pragma once
#include "control.h"

#include <QGroupBox>

namespace forms {

// A captioned container; children are placed relative to it. It draws itself as the runtime's
// frame does: an etched border whose top line runs through the middle of the caption, so that
// controls placed just below the caption stand inside the border.
class Frame : public Control<QGroupBox> {
public:
    explicit Frame(QWidget* parent, const QString& caption = {});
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
    // Where the caption is drawn, with a small gap on each side; empty without a caption.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    static constexpr int CaptionIndent = 6;
    static constexpr int CaptionGap = 2;
};

} // namespace forms
