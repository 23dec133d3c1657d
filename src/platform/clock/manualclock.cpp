/*
 * Keeps time that moves only on demand. Scheduled callbacks sit in due_, sorted by due time and
 * then by sequence number, with byId_ leading from an id to its entry; the two maps must change
 * together. advance() and run() both go through fireNextDue(), which moves the time, and with it
 * the listeners, up to a callback before calling it.
 */
#include "manualclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace platform {

int ManualClock::schedule(qint64 dueMs, Callback fn) {
    const int id = nextId_++;
    // A due time in the past is raised to now, so time never runs backwards; seq_ keeps callbacks
    // with equal times in order of scheduling.
    const auto key = std::make_pair(std::max(dueMs, now_), seq_++);
    due_.emplace(key, std::make_pair(id, std::move(fn)));
    byId_.emplace(id, key);
    return id;
}

void ManualClock::cancel(int id) {
    auto it = byId_.find(id);
    if (it == byId_.end())
        return;
    due_.erase(it->second);
    byId_.erase(it);
}

void ManualClock::post(Callback fn) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        schedule(now_, std::move(fn));
        return;
    }
    // From a worker thread: hand it to the user-interface thread first.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, fn = std::move(fn)]() { schedule(now_, fn); },
        Qt::QueuedConnection);
}

void ManualClock::moveTo(qint64 toMs) {
    if (toMs <= now_)
        return;
    const qint64 from = now_;
    now_ = toMs;
    // A copy is walked, so a listener may add or remove listeners meanwhile. now_ is already the
    // new time, so what they post is due at the end of the stretch.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener.second(from, toMs);
}

bool ManualClock::fireNextDue(qint64 limitMs) {
    // Lets in what worker threads have posted through Qt's queue before the next callback is
    // chosen.
    QCoreApplication::processEvents();
    if (due_.empty() || due_.begin()->first.first > limitMs)
        return false;
    auto it = due_.begin();
    const qint64 when = it->first.first;
    // Taken out of both maps before it runs, since the callback may itself schedule or cancel.
    Callback fn = std::move(it->second.second);
    byId_.erase(it->second.first);
    due_.erase(it);
    moveTo(when);
    fn();
    return true;
}

void ManualClock::advance(qint64 ms) {
    const qint64 target = now_ + std::max<qint64>(0, ms);
    while (fireNextDue(target)) {
    }
    moveTo(target);
    // What the last stretch's listeners posted is due now.
    while (fireNextDue(target)) {
    }
    QCoreApplication::processEvents();
}

void ManualClock::run(NestedWait& wait) {
    // Moves from one due callback to the next. When nothing is due, only Qt can still end
    // the wait (a test's scheduled click): give it a few real seconds, then give up.
    QElapsedTimer idle;
    const qint64 limit = now_ + waitLimitMs;
    while (!wait.ended()) {
        if (now_ > limit) {
            qWarning("ManualClock: a nested wait that nothing ends was abandoned");
            return;
        }
        // One past the limit, so that a callback due there can carry now_ over it and the check
        // above ends the wait.
        if (fireNextDue(limit + 1)) {
            idle.invalidate();
            continue;
        }
        if (!idle.isValid())
            idle.start();
        if (idle.elapsed() > idleWaitLimitMs) {
            qWarning("ManualClock: a nested wait that nothing ends was abandoned");
            return;
        }
        // Sleeps up to 10 ms for Qt events, so that idling does not spin the processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
}

int ManualClock::addAdvanceListener(AdvanceListener fn) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void ManualClock::removeAdvanceListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

} // namespace platform
