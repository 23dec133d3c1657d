#pragma once
#include "control.h"

#include <QSlider>

namespace forms {

// The runtime's slider over QSlider, with its order of events: MouseDown before the thumb
// moves, Scroll while it is dragged, then after the release MouseUp and one Change if the
// value differs from the last one reported. Keys and the wheel raise Scroll, then Change.
// Value set by code to a different value raises Change. Vertical sliders have 0 at the top.
class Slider : public Control<QSlider> {
public:
    Slider(QWidget* parent, Qt::Orientation orientation);

    int Value() const { return value(); }
    void setValue(int value);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void setRange(int min, int max);
    void setLargeChange(int step) { setPageStep(step); }
    void setSmallChange(int step) { setSingleStep(step); }
    bool held() const { return held_; }
    // A slider that only the mouse moves: it takes no keyboard focus and ignores the wheel.
    void setMouseOnly();

    std::function<void()> Change;
    std::function<void()> Scroll;
    std::function<void(int button)> MouseDown;
    std::function<void(int button)> MouseUp;
    // After the thumb followed the mouse; buttons: 1 left, 2 right, 4 middle, added up.
    std::function<void(int buttons)> MouseMove;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void reportChange();

    int reported_ = 0;
    bool held_ = false;
    bool inCode_ = false;
    bool mouseOnly_ = false;
};

} // namespace forms
