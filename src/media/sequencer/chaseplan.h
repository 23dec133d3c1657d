#pragma once
// What a start inside a song sends first: the events before the start point that set a
// channel up (controllers, programs, pitch bend, channel pressure, system exclusive), in song
// order, without the values that later ones replace. The plan is made once, when the song
// opens, from one walk over the song: copies of its set-up events with their places in playing
// order, and checkpoints that hold the last event of each channel's controller, program, pitch
// bend and pressure every so many set-up events, so that a start anywhere walks at most one
// checkpoint and the events after it. Bank selects, parameter numbers with their data entries
// and system exclusive messages depend on their order and are always sent.

#include "smf/song.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace media {

class ChasePlan {
public:
    explicit ChasePlan(const midifile::Song& song);

    // Where a walk stands; output thread.
    struct Walk {
        std::size_t checkpoint = 0;
        std::size_t inCheckpoint = 0;
        std::size_t inKept = 0;
        std::size_t inSetups = 0;
        std::size_t setupsEnd = 0;
        std::size_t boundary = 0;
    };

    // A walk over what comes before the event at `position` in playing order.
    Walk walkBefore(std::size_t position) const;
    // The next event of the walk; null when the walk is over.
    const midifile::MidiEvent* next(Walk& walk) const;

private:
    static constexpr std::size_t checkpointEvery = 1024;

    // The set-up events in playing order, and where each stands among all events.
    std::vector<midifile::MidiEvent> setups_;
    std::vector<std::size_t> positions_;
    // Indexes into setups_.
    std::vector<std::uint32_t> kept_;
    std::vector<std::vector<std::uint32_t>> checkpoints_;
};

} // namespace media
