/*
 * Turns a position and length in milliseconds into the whole numbers the time display shows.
 */
#include "ledtime.h"

#include <algorithm>

namespace cantivo {

namespace {
constexpr std::int32_t lastElapsedMs = 5940000;
constexpr int lastRemainingSeconds = 5940;
} // namespace

std::optional<int> playedpercent(std::int32_t position, std::int32_t length) {
    if (length <= 0)
        return std::nullopt;
    // Widened first: in 32 bits, position * 100 would overflow beyond 21474836 ms, about six
    // hours.
    const std::int64_t percent = std::int64_t{position} * 100 / length;
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

std::optional<int> shownseconds(std::int32_t position, std::int32_t length, int timemethod) {
    position = std::max<std::int32_t>(position, 0);
    if (timemethod != 1) {
        if (position > lastElapsedMs)
            return std::nullopt;
        return position / 1000;
    }
    // Both times are cut to whole seconds before subtracting: length 10500 and position 1600 give
    // 10 - 1 = 9, where the difference of 8900 ms would give 8.
    const int remaining = std::max(0, length / 1000 - position / 1000);
    if (remaining > lastRemainingSeconds)
        return std::nullopt;
    return remaining;
}

} // namespace cantivo
