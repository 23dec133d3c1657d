#include "keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace cantivo {

KeyPreview::KeyPreview(QWidget* window, std::function<void(int key)> keyUp)
    : QObject(window), window_(window), keyUp_(std::move(keyUp)) {
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        handled_ = nullptr;
    if (event->type() != QEvent::KeyRelease || event == handled_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->isAutoRepeat() || !widget || widget->window() != window_)
        return false;
    // A release travels from the focused control up to the window: it counts once.
    handled_ = event;
    keyUp_(key->key());
    return false;
}

} // namespace cantivo
