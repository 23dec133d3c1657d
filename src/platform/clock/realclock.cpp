/*
 * Runs callbacks from Qt timers and the event loop, on a time scale that starts at construction. A
 * pending timer stays in timers_ under its id until it fires, is cancelled or the clock is
 * destroyed.
 */
#include "realclock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

RealClock::RealClock() { elapsed_.start(); }

RealClock::~RealClock() {
    for (QTimer* timer : std::as_const(timers_))
        delete timer;
}

qint64 RealClock::nowMs() const { return elapsed_.elapsed(); }

int RealClock::schedule(qint64 dueMs, Callback fn) {
    const int id = nextId_++;
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // The entry leaves the table before fn runs, so fn may cancel its own id or schedule anew. The
    // timer is still emitting here, hence deleteLater.
    QObject::connect(timer, &QTimer::timeout, [this, id, fn = std::move(fn)]() {
        if (QTimer* t = timers_.take(id))
            t->deleteLater();
        fn();
    });
    timers_.insert(id, timer);
    timer->start(static_cast<int>(std::max<qint64>(0, dueMs - nowMs())));
    return id;
}

void RealClock::cancel(int id) {
    if (QTimer* timer = timers_.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}

void RealClock::post(Callback fn) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void RealClock::run(NestedWait& wait) {
    QEventLoop loop;
    wait.quit_ = [&loop] { loop.quit(); };
    // A quit before exec has no effect, so a wait that has already ended must not enter the loop.
    if (!wait.ended_)
        loop.exec();
    wait.quit_ = nullptr;
}

} // namespace platform
