/*
 * Reaches the installed clock by an unchecked downcast, so a ManualClock must already be
 * installed.
 */
#include "testclock.h"

namespace testsupport {

platform::ManualClock& clock() {
    return static_cast<platform::ManualClock&>(platform::Clock::instance());
}

void advance(qint64 ms) { clock().advance(ms); }

} // namespace testsupport
