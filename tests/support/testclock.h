#pragma once
// The manual clock that every test binary installs.
#include "platform/clock/manualclock.h"

namespace testsupport {

platform::ManualClock& clock();
// Moves the manual clock forward by ms, firing every timer and report that falls due.
void advance(qint64 ms);

} // namespace testsupport
