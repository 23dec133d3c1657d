#pragma once
// What a start inside a song sends first: the events before the start point that set a
// channel up (controllers, programs, pitch bend, channel pressure, system exclusive), in song
// order, without the values that later ones replace. Checkpoints made once, when the song
// opens, hold the last event of each channel's controller, program, pitch bend and pressure
// every so many set-up events, so that a start anywhere walks at most one checkpoint and the
// events after it. Bank selects, parameter numbers with their data entries and system
// exclusive messages depend on their order and are always sent.

#include "smf/song.h"

#include <cstdint>
#include <vector>

namespace media {

class ChasePlan {
public:
    explicit ChasePlan(const std::vector<midifile::MidiEvent>& events);

    // Where a walk stands; output thread.
    struct Walk {
        std::size_t checkpoint = 0;
        std::size_t inCheckpoint = 0;
        std::size_t inKept = 0;
        std::size_t inSetups = 0;
        std::size_t setupsEnd = 0;
        std::uint32_t boundary = 0;
    };

    // A walk over what comes before the event with index `end`.
    Walk walkBefore(std::size_t end) const;
    // The next event of the walk, by index; false when the walk is over.
    bool next(Walk& walk, std::uint32_t& event) const;

private:
    static constexpr std::size_t checkpointEvery = 1024;

    std::vector<std::uint32_t> setups_;
    std::vector<std::uint32_t> kept_;
    std::vector<std::vector<std::uint32_t>> checkpoints_;
};

} // namespace media
