/*
 * Implements Clock in real time: due times are milliseconds on the scale of nowMs(), which counts
 * from construction.
 */
#pragma once
#include "clock.h"

#include <QElapsedTimer>
#include <QHash>

class QTimer;

namespace platform {

class RealClock : public Clock {
public:
    RealClock();
    ~RealClock() override;
    qint64 nowMs() const override;
    int schedule(qint64 dueMs, Callback fn) override;
    void cancel(int id) override;
    void post(Callback fn) override;
    void run(NestedWait& wait) override;
    bool isManual() const override { return false; }

private:
    QElapsedTimer elapsed_;
    // Owns the pending timers, keyed by the id that schedule returned.
    QHash<int, QTimer*> timers_;
    int nextId_ = 1;
};

} // namespace platform
