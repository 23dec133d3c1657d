/*
 * Swallows user input through an event filter on the whole application. For each input event sent
 * to a widget, the filter finds the top-level window and asks blocks_ about it. The constructor
 * installs the filter and the destructor removes it, so the application object must exist first.
 */
#include "inputblock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace forms {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

// The guarded pointer turns null when the window is destroyed; the block then matches nothing,
// even a new window at the same address.
InputBlock::InputBlock(QWidget* window)
    : InputBlock([guarded = QPointer<QWidget>(window)](const QWidget* w) {
          return guarded && w == guarded;
      }) {}

InputBlock::InputBlock(std::function<bool(const QWidget* window)> blocks,
                       std::function<void(QWidget* window)> pressed)
    : blocks_(std::move(blocks)), pressed_(std::move(pressed)) {
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock() {
    qApp->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* e) {
    if (!watched->isWidgetType() || !isUserInput(e->type()))
        return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (!blocks_(window))
        return false;
    // A close event that code sends (QWidget::close) is let through; the close box's is not.
    if (e->type() == QEvent::Close && !e->spontaneous())
        return false;
    if (e->type() == QEvent::MouseButtonPress && e->spontaneous() && pressed_)
        pressed_(window);
    // Returning true keeps the event from the widget, but a close event starts out accepted:
    // without ignore() Qt would still close the window.
    e->ignore();
    return true;
}

} // namespace forms
