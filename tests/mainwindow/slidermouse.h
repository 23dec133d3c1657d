#pragma once
// The mouse on a slider, as Qt delivers it: press, moves with the button held, release.

#include "platform/forms/slider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

namespace testsupport {

// Where the mouse must be for the slider's thumb to sit at value (the thumb's middle).
inline QPoint thumbPoint(forms::Slider& slider, int value) {
    QStyleOptionSlider opt;
    opt.initFrom(&slider);
    opt.orientation = slider.orientation();
    opt.minimum = slider.minimum();
    opt.maximum = slider.maximum();
    opt.sliderPosition = value;
    opt.sliderValue = value;
    opt.singleStep = slider.singleStep();
    opt.pageStep = slider.pageStep();
    opt.upsideDown = slider.orientation() == Qt::Horizontal
                         ? slider.invertedAppearance() != (opt.direction == Qt::RightToLeft)
                         : !slider.invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &slider)
        .center();
}
inline void sendMouse(forms::Slider& slider, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
    QMouseEvent e(type, at, slider.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&slider, &e);
}
inline void press(forms::Slider& slider, QPoint at) {
    sendMouse(slider, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}
inline void moveHeld(forms::Slider& slider, QPoint at) {
    sendMouse(slider, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}
inline void release(forms::Slider& slider, QPoint at) {
    sendMouse(slider, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
// Takes the thumb with the mouse and moves it to value; the button stays down.
inline void grabAndMove(forms::Slider& slider, int value) {
    press(slider, thumbPoint(slider, slider.value()));
    moveHeld(slider, thumbPoint(slider, value));
    ASSERT_EQ(slider.value(), value);
}
inline void drag(forms::Slider& slider, int value) {
    grabAndMove(slider, value);
    release(slider, thumbPoint(slider, value));
}

} // namespace testsupport
