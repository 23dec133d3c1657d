#pragma once
// The tempo map: ticks to microseconds.

#include "song.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace midifile::detail {

// How ticks become time: ticks per quarter note (tempo-based), or SMPTE frames.
struct Division {
    int ticksPerQuarter = 0;
    // For SMPTE division: frames per second (29 means 29.97) and ticks per frame.
    int framesPerSecond = 0;
    int ticksPerFrame = 0;
};

struct TempoChange {
    std::uint32_t tick = 0;
    std::uint32_t usPerQuarter = 0;
};

// The segments of a song's tempo changes, taken in playing order (by tick, then in the order
// given, which is track order); SMPTE time ignores tempo.
std::vector<TempoSegment> tempoMap(const Division& division, std::vector<TempoChange> changes);

// The time of a tick, rounded and capped; segment is a hint that moves forward with the tick.
std::int64_t timeUs(const std::vector<TempoSegment>& map, std::uint32_t tick, std::size_t& segment);
// The same unrounded, for the song's length.
double exactTimeUs(const std::vector<TempoSegment>& map, std::uint32_t tick);

} // namespace midifile::detail
