#include "iconclicks.h"

#include <QApplication>
#include <QMouseEvent>

namespace cantivo {

IconClicks::IconClicks(std::function<void(int32 code)> deliver) : deliver_(std::move(deliver)) {}

void IconClicks::watch(QSystemTrayIcon& icon) {
    connect(&icon, &QSystemTrayIcon::activated, this, &IconClicks::activated);
}

void IconClicks::activated(QSystemTrayIcon::ActivationReason reason) {
    // A press that came before without its release went to an icon window that has gone
    // meanwhile: it is no click of this icon.
    forget();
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
