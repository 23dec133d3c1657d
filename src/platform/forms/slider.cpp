/*
 * Turns QSlider's signals and events into the slider's own callbacks. Moves by the user raise
 * Scroll through valueChanged, while Change goes through reportChange, which waits for the release
 * during a drag. The setters raise inCode_ around the base call, so that code raises no Scroll.
 */
#include "slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace forms {

namespace {
int buttonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}
int buttonCodes(Qt::MouseButtons buttons) {
    int codes = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & b)
            codes += buttonCode(b);
    return codes;
}
} // namespace

Slider::Slider(QWidget* parent, Qt::Orientation orientation) : Control<QSlider>(parent) {
    setOrientation(orientation);
    if (orientation == Qt::Vertical)
        setInvertedAppearance(true);
    setInvertedControls(false);
    // Without tracking, valueChanged would come only at the release and a drag would raise no
    // Scroll on the way.
    setTracking(true);
    connect(this, &QSlider::valueChanged, this, [this] {
        if (inCode_)
            return;
        if (Scroll)
            Scroll();
        if (!held_)
            reportChange();
    });
}

void Slider::setRange(int min, int max) {
    inCode_ = true;
    QSlider::setRange(min, max);
    inCode_ = false;
    // A new range can move the value: 50 becomes 30 under a range of 0 to 30.
    reportChange();
}

void Slider::setValue(int v) {
    inCode_ = true;
    QSlider::setValue(v);
    inCode_ = false;
    reportChange();
}

void Slider::reportChange() {
    if (value() == reported_)
        return;
    // Stored before the handler runs, so that a handler setting the same value again raises no
    // second Change.
    reported_ = value();
    if (Change)
        Change();
}

void Slider::setMouseOnly() {
    mouseOnly_ = true;
    setFocusPolicy(Qt::NoFocus);
}

void Slider::mousePressEvent(QMouseEvent* e) {
    // Set before the base class sees the press, which can already move the value: Change must then
    // wait for the release.
    held_ = true;
    if (MouseDown)
        MouseDown(buttonCode(e->button()));
    QSlider::mousePressEvent(e);
}

void Slider::mouseReleaseEvent(QMouseEvent* e) {
    QSlider::mouseReleaseEvent(e);
    // Held until the last button is up: a second button let go first ends no drag.
    held_ = e->buttons() != Qt::NoButton;
    if (MouseUp)
        MouseUp(buttonCode(e->button()));
    if (!held_)
        reportChange();
}

void Slider::mouseMoveEvent(QMouseEvent* e) {
    QSlider::mouseMoveEvent(e);
    if (MouseMove)
        MouseMove(buttonCodes(e->buttons()));
}

void Slider::keyPressEvent(QKeyEvent* e) {
    if (mouseOnly_) {
        e->ignore();
        return;
    }
    QSlider::keyPressEvent(e);
}

void Slider::wheelEvent(QWheelEvent* e) {
    if (mouseOnly_) {
        e->ignore();
        return;
    }
    QSlider::wheelEvent(e);
}

} // namespace forms
