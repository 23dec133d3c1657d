#include "iconclicks.h"

#include <QApplication>
#include <QMouseEvent>

namespace cantivo {

IconClicks::IconClicks(std::function<void(int32 code)> deliver) : deliver_(std::move(deliver)) {}

void IconClicks::watch(QSystemTrayIcon& icon) {
    connect(&icon, &QSystemTrayIcon::activated, this, &IconClicks::activated);
}

void IconClicks::activated(QSystemTrayIcon::ActivationReason reason) {
    // A click that came before without its release (the icon's window went away meanwhile)
    // counts now.
    if (pending_ != 0) {
        const int32 earlier = pending_;
        forget();
        deliverLater(earlier);
    }
    switch (reason) {
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::DoubleClick:
        waitForRelease(LeftButtonUp, Qt::LeftButton);
        break;
    case QSystemTrayIcon::Context:
        waitForRelease(RightButtonUp, Qt::RightButton);
        break;
    default:
        break;
    }
}

void IconClicks::waitForRelease(int32 code, Qt::MouseButton button) {
    // Reported without a button held (a tray host that reports clicks itself): at once.
    if (!(QGuiApplication::mouseButtons() & button)) {
        deliverLater(code);
        return;
    }
    pending_ = code;
    pendingButton_ = button;
    qApp->installEventFilter(this);
}

void IconClicks::forget() {
    if (pending_ == 0)
        return;
    pending_ = 0;
    pendingButton_ = Qt::NoButton;
    qApp->removeEventFilter(this);
}

bool IconClicks::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == pendingButton_) {
        const int32 code = pending_;
        forget();
        deliverLater(code);
    }
    return false;
}

void IconClicks::deliverLater(int32 code) {
    QMetaObject::invokeMethod(
        this, [this, code] { deliver_(code); }, Qt::QueuedConnection);
}

} // namespace cantivo
