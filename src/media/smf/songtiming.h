#pragma once
// Turns the tracks' tick times into one list of events in microseconds.

#include "song.h"
#include "trackreader.h"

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

// Formats 0 and 1 play all tracks together under one tempo map made of the tempo events of
// every track; format 2 plays its tracks one after another, the tempo carrying over.
void buildSong(int format, const Division& division, const std::vector<Track>& tracks,
               const std::uint8_t* fileData, Song& song);

} // namespace midifile::detail
