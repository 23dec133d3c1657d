/*
 * Builds the tempo map and looks up times in it. Each segment stores the time at its first tick,
 * so a lookup needs just one segment and no sum over earlier ones. The lookups rely on a map that
 * is not empty and starts at tick 0, as tempoMap makes it.
 */
#include "songtiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace midifile::detail {

namespace {

// Times are kept within what a 32-bit count of milliseconds can hold.
constexpr double maxTimeUs = std::numeric_limits<std::int32_t>::max() * 1000.0;
constexpr std::uint32_t defaultTempo = 500000;

double at(const TempoSegment& s, std::uint32_t tick) {
    return std::min(s.us + static_cast<double>(tick - s.tick) * s.usPerTick, maxTimeUs);
}

std::size_t segmentOf(const std::vector<TempoSegment>& map, std::uint32_t tick) {
    // The search skips the first segment, so the result is at least 0 after the subtraction. With
    // segments at ticks 0 and 480, tick 479 gives 0 and tick 480 gives 1.
    const auto after =
        std::upper_bound(map.begin() + 1, map.end(), tick,
                         [](std::uint32_t t, const TempoSegment& s) { return t < s.tick; });
    return static_cast<std::size_t>(after - map.begin()) - 1;
}

} // namespace

std::vector<TempoSegment> tempoMap(const Division& division, std::vector<TempoChange> changes) {
    std::vector<TempoSegment> map;
    if (division.ticksPerQuarter == 0) {
        const double fps = division.framesPerSecond == 29 ? 29.97 : division.framesPerSecond;
        map.push_back(TempoSegment{0, 0, 1e6 / (fps * division.ticksPerFrame)});
        return map;
    }
    const double tpq = division.ticksPerQuarter;
    map.push_back(TempoSegment{0, 0, defaultTempo / tpq});
    // The sort must be stable: of several changes on one tick the last one given wins below.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    for (const TempoChange& c : changes) {
        const TempoSegment& last = map.back();
        // At 480 ticks per quarter and the default tempo, a change at tick 960 starts at 1,000,000
        // microseconds.
        const TempoSegment next{c.tick,
                                last.us + static_cast<double>(c.tick - last.tick) * last.usPerTick,
                                c.usPerQuarter / tpq};
        // Replacing avoids a segment of no length; a change at tick 0 replaces the default tempo
        // this way.
        if (c.tick == last.tick)
            map.back() = next;
        else
            map.push_back(next);
    }
    return map;
}

std::int64_t timeUs(const std::vector<TempoSegment>& map, std::uint32_t tick,
                    std::size_t& segment) {
    // A hint that is out of range or lies after the tick is replaced by a search; otherwise the
    // loop below steps forward from it.
    if (segment >= map.size() || map[segment].tick > tick)
        segment = segmentOf(map, tick);
    while (segment + 1 < map.size() && map[segment + 1].tick <= tick)
        ++segment;
    return static_cast<std::int64_t>(at(map[segment], tick) + 0.5);
}

double exactTimeUs(const std::vector<TempoSegment>& map, std::uint32_t tick) {
    return at(map[segmentOf(map, tick)], tick);
}

} // namespace midifile::detail
