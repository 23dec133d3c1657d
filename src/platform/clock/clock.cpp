/*
 * Keeps the program's one clock, making a real one on first use if none was installed, and lets
 * nested waits run on it.
 */
#include "clock.h"

#include "realclock.h"

namespace platform {

namespace {
std::unique_ptr<Clock>& current() {
    static std::unique_ptr<Clock> clock;
    return clock;
}
} // namespace

Clock& Clock::instance() {
    auto& clock = current();
    if (!clock)
        clock = std::make_unique<RealClock>();
    return *clock;
}

void Clock::install(std::unique_ptr<Clock> clock) { current() = std::move(clock); }

// A wait ended before it runs returns at once.
void NestedWait::run() {
    if (!ended_)
        Clock::instance().run(*this);
}

void NestedWait::end() {
    ended_ = true;
    if (quit_)
        quit_();
}

} // namespace platform
