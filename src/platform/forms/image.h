#pragma once
#include "control.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace forms {

// A picture at its natural size in the top-left corner of its place.
class Image : public Control<QLabel> {
public:
    explicit Image(QWidget* parent) : Control<QLabel>(parent) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    void setPicture(const QPixmap& picture) {
        picture_ = picture;
        setPixmap(picture);
    }
    const QPixmap& Picture() const { return picture_; }

    std::function<void()> Click;
    std::function<void()> DblClick;

protected:
    // A click is a press and a release of the left button over the picture. The second press
    // of a double click arrives as a double click, which raises DblClick and no Click.
    void mousePressEvent(QMouseEvent* e) override {
        QLabel::mousePressEvent(e);
        pressed_ = e->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        const bool click =
            pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        pressed_ = false;
        if (click && Click)
            Click();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QLabel::mouseDoubleClickEvent(e);
        pressed_ = false;
        if (e->button() == Qt::LeftButton && DblClick)
            DblClick();
    }

private:
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace forms
