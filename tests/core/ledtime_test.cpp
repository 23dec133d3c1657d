#include "core/ledtime.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using cantivo::playedpercent;
using cantivo::shownseconds;

constexpr int Elapsed = 0;
constexpr int Remaining = 1;

TEST(TimeDisplayReading, SecondsShownUpTo99Minutes) {
    const struct {
        std::int32_t position, length;
        int timemethod;
        std::optional<int> seconds;
    } cases[] = {
        {0, 200000, Elapsed, 0},
        {61999, 200000, Elapsed, 61}, // 01:01
        {5940000, 7200000, Elapsed, 5940},
        {5940001, 7200000, Elapsed, std::nullopt},
        {5940999, 7200000, Elapsed, std::nullopt},
        {10999, 200500, Remaining, 190}, // 200 - 10 seconds: 03:10
        {200500, 200500, Remaining, 0},
        {250000, 200500, Remaining, 0}, // past the end: never below 0
        // A 120-minute medium: nothing new until the remaining time is 99:00.
        {0, 7200000, Remaining, std::nullopt},
        {1259999, 7200000, Remaining, std::nullopt},
        {1260000, 7200000, Remaining, 5940},
        {5940000, 7200000, Remaining, 1260}, // after 99 minutes played
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownseconds(c.position, c.length, c.timemethod), c.seconds)
            << c.position << " of " << c.length << " method " << c.timemethod;
}

TEST(TimeDisplayReading, PercentageIsWholeAndWithinTheScale) {
    const struct {
        std::int32_t position, length;
        std::optional<int> percent;
    } cases[] = {
        {0, 200000, 0},
        {1999, 200000, 0},
        {100000, 200000, 50},
        {199999, 200000, 99},
        {200000, 200000, 100},
        {200400, 200000, 100}, // a position can pass the length at the very end
        // Beyond 21,474,836 ms the product leaves the 32-bit range.
        {21474837, 42949674, 50},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 100},
        {30000000, 40000000, 75},
        {1000, 0, std::nullopt}, // a medium of no length leaves the slider alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(playedpercent(c.position, c.length), c.percent)
            << c.position << " of " << c.length;
}

} // namespace
