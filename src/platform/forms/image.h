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
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && Click)
            Click();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QLabel::mouseDoubleClickEvent(e);
        if (DblClick)
            DblClick();
    }

private:
    QPixmap picture_;
};

} // namespace forms
