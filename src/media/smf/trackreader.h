#pragma once
// Reads the events of one "MTrk" chunk into the song: its channel and system-exclusive events
// into the track's array, its texts, system-exclusive data and tempo changes into the song's
// lists.

#include "song.h"
#include "songtiming.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace midifile::detail {

struct TrackEnd {
    // Just after the last event kept.
    std::size_t stop = 0;
    // How far reading went (junk dropped after `stop` included).
    std::size_t end = 0;
    // Reading stopped at the header of another track.
    bool atTrackHeader = false;
    // The tick of the last event kept, of any kind (0 when none).
    std::uint64_t lastTick = 0;
};

// Where a track's events go; ticks are counted from `startTick` (format 2 tracks run on from
// the previous track).
struct TrackSink {
    Song& song;
    PackedEvents& events;
    std::vector<TempoChange>& tempo;
    std::uint16_t track;
    std::uint64_t startTick;
};

// Reads the track whose data start at `begin` and whose chunk claims to end at `declaredEnd`;
// no byte at or after `limit` is read. Events that lie within the claimed length count as
// they are read. Events beyond it (a claimed length that is too short) count only when they
// lead to an end-of-track event or to the header of the next track; otherwise they are junk
// and dropped. The header of another track where an event should start, a variable-length
// number of more than four bytes, a data byte where a status is needed, or an event cut off
// at the limit ends the track. Running status is kept across meta and system-exclusive
// events. Messages split into F0 and F7 packets are joined.
TrackEnd readTrack(const std::uint8_t* data, std::size_t limit, std::size_t begin,
                   std::size_t declaredEnd, TrackSink sink);

// Whether the four bytes at pos are the given chunk tag.
bool tagAt(const std::uint8_t* data, std::size_t size, std::size_t pos, const char* tag);

} // namespace midifile::detail
