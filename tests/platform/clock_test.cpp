/*
 * Checks the hand-driven clock and the timer that runs on it. Time moves only through advance() or
 * a running NestedWait, so tick counts are exact. The tests share one clock, so they count from
 * nowMs() rather than from zero.
 */
#include "platform/forms/timer.h"
#include "support/testclock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::advance;
using testsupport::clock;

// 2 and 3 are both due at t + 20 and run in the order they were scheduled. advance(19) stops one
// millisecond short of them.
TEST(ManualClock, FiresDueCallbacksInOrderOfTimeThenScheduling) {
    std::vector<int> fired;
    const qint64 t = clock().nowMs();
    clock().schedule(t + 20, [&] { fired.push_back(2); });
    clock().schedule(t + 10, [&] { fired.push_back(1); });
    clock().schedule(t + 20, [&] { fired.push_back(3); });
    const int cancelled = clock().schedule(t + 15, [&] { fired.push_back(99); });
    clock().cancel(cancelled);
    advance(19);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    advance(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST(ManualClock, ListenersSeeEveryStretchBeforeItsCallbacks) {
    std::vector<std::pair<qint64, qint64>> stretches;
    const qint64 t = clock().nowMs();
    qint64 seenAtCallback = -1;
    const int id = clock().addAdvanceListener(
        [&](qint64 from, qint64 to) { stretches.emplace_back(from - t, to - t); });
    // The callback splits the 50 ms advance: the listener gets 0 to 30, the callback runs, then
    // the listener gets 30 to 50.
    clock().schedule(t + 30, [&] { seenAtCallback = stretches.back().second; });
    advance(50);
    clock().removeAdvanceListener(id);
    EXPECT_EQ(seenAtCallback, 30);
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_EQ(stretches[1], (std::pair<qint64, qint64>{30, 50}));
}

TEST(ManualClock, NestedWaitMovesTimeUntilItEnds) {
    platform::NestedWait wait;
    const qint64 t = clock().nowMs();
    // Scheduled before run(), which returns only after end().
    clock().schedule(t + 2500, [&] { wait.end(); });
    wait.run();
    EXPECT_EQ(clock().nowMs(), t + 2500);
}

// 350 ms at an interval of 100 gives three ticks. Interval 0 halts an enabled timer, and a new
// interval restarts it.
TEST(Timer, TicksEveryIntervalAndNotWhenOff) {
    forms::Timer timer(100);
    int ticks = 0;
    timer.Tick = [&] { ++ticks; };
    advance(1000);
    EXPECT_EQ(ticks, 0);
    timer.setEnabled(true);
    advance(350);
    EXPECT_EQ(ticks, 3);
    timer.setInterval(0);
    advance(1000);
    EXPECT_EQ(ticks, 3);
    timer.setInterval(200);
    advance(400);
    EXPECT_EQ(ticks, 5);
    timer.setEnabled(false);
    advance(1000);
    EXPECT_EQ(ticks, 5);
}

TEST(Timer, ATickDoesNotReenterWhileItsHandlerRuns) {
    forms::Timer timer(100);
    int depth = 0, maxDepth = 0, ticks = 0;
    timer.Tick = [&] {
        ++ticks;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // Five more intervals pass inside the first tick, yet the handler must not be entered
        // again.
        if (ticks == 1)
            advance(500); // a handler that yields for a long time
        --depth;
    };
    timer.setEnabled(true);
    advance(100);
    EXPECT_EQ(maxDepth, 1);
}

} // namespace
