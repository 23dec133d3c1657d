/*
 * Keeps at most one callback booked on the program's clock. Changing the interval or enabled state
 * cancels it and, if the timer is to run, books one a full interval ahead.
 */
#include "timer.h"

#include "platform/clock/clock.h"

namespace forms {

Timer::~Timer() {
    disarm();
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    disarm();
    if (enabled_ && interval_ > 0)
        arm(platform::Clock::instance().nowMs() + interval_);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    disarm();
    if (enabled_ && interval_ > 0)
        arm(platform::Clock::instance().nowMs() + interval_);
}

void Timer::arm(long long dueMs) {
    scheduled_ = platform::Clock::instance().schedule(dueMs, [this, dueMs] { fire(dueMs); });
}

void Timer::disarm() {
    if (scheduled_ != 0)
        platform::Clock::instance().cancel(scheduled_);
    scheduled_ = 0;
}

void Timer::fire(long long dueMs) {
    scheduled_ = 0;
    if (!enabled_ || interval_ <= 0)
        return;
    const long long now = platform::Clock::instance().nowMs();
    long long next = dueMs + interval_;
    // Interval 100, due at 1000: fired at 1030, the next is 1100; fired at 1250, it is 1350 and
    // the missed ticks are dropped.
    if (next <= now)
        next = now + interval_;
    // Booked before the handler runs, so disabling the timer inside Tick cancels it.
    arm(next);
    if (running_ || !Tick)
        return;
    running_ = true;
    Tick();
    running_ = false;
}

} // namespace forms
