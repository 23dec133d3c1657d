/*
 * Holds the caller in a local event loop that ends at the window's expose or at a timeout,
 * whichever comes first. Other events are handled meanwhile, so handlers can run before the call
 * returns.
 */
#include "windowshown.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {

namespace {

// Ends the wait at the window's first expose event that leaves it exposed.
class ExposeWait : public QObject {
public:
    ExposeWait(QWindow* window, QEventLoop& loop) : window_(window), loop_(loop) {
        window_->installEventFilter(this);
    }
    // The window can be destroyed during the wait; the guarded pointer is then null.
    ~ExposeWait() override {
        if (window_)
            window_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == window_ && e->type() == QEvent::Expose && window_->isExposed())
            loop_.quit();
        return false;
    }

private:
    QPointer<QWindow> window_;
    QEventLoop& loop_;
};

} // namespace

void WaitUntilShown(QWidget& window, int limitMs) {
    QWindow* handle = window.windowHandle();
    if (!window.isVisible() || !handle || handle->isExposed())
        return;
    QEventLoop loop;
    const ExposeWait wait(handle, loop);
    // With the loop as context, a timeout after an early return finds no receiver and does
    // nothing.
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace forms
