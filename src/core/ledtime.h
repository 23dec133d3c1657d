#pragma once
// What the time display shows for a position of the medium.

#include <cstdint>
#include <optional>

namespace cantivo {

// The "Played:" percentage: the whole part of position * 100 / length, kept within 0 to 100
// (the position can pass the length at the very end). None for a medium of no length.
std::optional<int> playedpercent(std::int32_t position, std::int32_t length);

// The seconds the digits show: elapsed (timemethod other than 1) or remaining (timemethod 1,
// never below 0). None when that time lies beyond 99:00, which four digits cannot show.
std::optional<int> shownseconds(std::int32_t position, std::int32_t length, int timemethod);

} // namespace cantivo
