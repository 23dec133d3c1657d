/*
 * Draws a dark line and a light one a pixel below and to its right, in a widget laid over their
 * bounding box.
 */
#include "line.h"

#include <QPainter>

namespace forms {

void Line::setEnds(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const int left = toPixels(std::min(x1, x2));
    const int top = toPixels(std::min(y1, y2));
    // The two extra pixels hold the end point and the light line's offset, so a horizontal line is
    // 2 high.
    setGeometry(left, top, toPixels(std::abs(x2 - x1)) + 2, toPixels(std::abs(y2 - y1)) + 2);
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPoint a(toPixels(x1_) - x(), toPixels(y1_) - y());
    const QPoint b(toPixels(x2_) - x(), toPixels(y2_) - y());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(a, b);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(a + QPoint(1, 1), b + QPoint(1, 1));
}

} // namespace forms
