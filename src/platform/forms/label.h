#pragma once
#include "control.h"

#include <QLabel>
#include <QMouseEvent>

namespace forms {

// Shows plain text only: a caption holding markup is shown as it stands. The caption reads
// back as set; a file name's bytes in it that are not UTF-8 show as a replacement mark.
class Label : public Control<QLabel> {
public:
    explicit Label(QWidget* parent, const QString& caption = {}) : Control<QLabel>(parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setCaption(caption);
    }
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption) {
        caption_ = caption;
        setText(convert::shownName(caption));
    }
    void setForeColor(const QColor& c) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, c);
        setPalette(p);
    }
    QColor ForeColor() const { return palette().color(QPalette::WindowText); }
    void setBackColor(const QColor& c) {
        QPalette p = palette();
        p.setColor(QPalette::Window, c);
        setPalette(p);
        setAutoFillBackground(true);
    }
    void setCentred(bool centred) {
        setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    }
    void setBorder(bool single) { setFrameStyle(single ? QFrame::Box | QFrame::Plain : 0); }

    std::function<void()> Click;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && Click)
            Click();
    }

private:
    QString caption_;
};

} // namespace forms
