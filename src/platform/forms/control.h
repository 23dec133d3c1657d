#pragma once
// The runtime's common control members over a Qt widget: geometry in twips, Visible,
// Enabled and ToolTipText. Geometry is kept in twips exactly as set, so that what code writes
// reads back unchanged; the widget is placed at the nearest pixel.

#include "twips.h"

#include "platform/convert/filenames.h"

#include <QFocusEvent>
#include <QString>
#include <QWidget>

#include <functional>

namespace forms {

class Geometry {
public:
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int v) { Move(v, top_, width_, height_); }
    void setTop(int v) { Move(left_, v, width_, height_); }
    void setWidth(int v) { Move(left_, top_, v, height_); }
    void setHeight(int v) { Move(left_, top_, width_, v); }
    void Move(int left, int top, int width, int height) {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        place();
    }
    void Move(int left, int top) { Move(left, top, width_, height_); }

protected:
    virtual ~Geometry() = default;
    virtual void place() = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

template <class W> class Control : public W, public Geometry {
public:
    explicit Control(QWidget* parent) : W(parent) {}

    bool Visible() const { return !this->isHidden(); }
    void setVisible(bool visible) override { W::setVisible(visible); }
    bool Enabled() const { return this->isEnabled(); }
    void setEnabled(bool enabled) { W::setEnabled(enabled); }
    // The tooltip as shown: a file name's bytes that are not UTF-8 show as a replacement mark.
    QString ToolTipText() const { return this->toolTip(); }
    void setToolTipText(const QString& text) { this->setToolTip(convert::shownName(text)); }

    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

protected:
    void place() override {
        this->setGeometry(toPixels(left_), toPixels(top_), std::max(0, toPixels(width_)),
                          std::max(0, toPixels(height_)));
    }
    void focusInEvent(QFocusEvent* e) override {
        W::focusInEvent(e);
        if (GotFocus)
            GotFocus();
    }
    // LostFocus only when the focus moves to another control of the program, not when the
    // whole window loses activation.
    void focusOutEvent(QFocusEvent* e) override {
        W::focusOutEvent(e);
        if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason &&
            LostFocus)
            LostFocus();
    }
};

} // namespace forms
