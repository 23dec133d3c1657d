#pragma once
// The events of one "MTrk" chunk, with their times still in ticks.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace midifile::detail {

enum class RawKind : std::uint8_t {
    Channel,
    SysEx,
    Tempo,
    Text,
    // Any other event: it only marks a time (end of track, other meta events).
    Mark,
};

struct RawEvent {
    std::uint64_t tick = 0;
    RawKind kind = RawKind::Mark;
    // Channel: status and data bytes. Text: the meta type in `status`.
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    std::uint16_t track = 0;
    // SysEx: the message bytes between F0 and F7 in the sysex store. Text: the text's bytes in
    // the file. Tempo: microseconds per quarter note in `offset`.
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

struct Track {
    std::vector<RawEvent> events;
    // Just after the last event kept.
    std::size_t stop = 0;
    // How far reading went (junk dropped after `stop` included).
    std::size_t end = 0;
    // Reading stopped at the header of another track.
    bool atTrackHeader = false;
};

// Reads the track whose data start at `begin` and whose chunk claims to end at `declaredEnd`;
// no byte at or after `limit` is read. Events that lie within the claimed length count as
// they are read. Events beyond it (a claimed length that is too short) count only when they
// lead to an end-of-track event or to the header of the next track; otherwise they are junk
// and dropped. The header of another track where an event should start, a variable-length
// number of more than four bytes, a data byte where a status is needed, or an event cut off
// at the limit ends the track. Running status is kept across meta and system-exclusive
// events. Messages split into F0 and F7 packets are joined.
Track readTrack(const std::uint8_t* data, std::size_t limit, std::size_t begin,
                std::size_t declaredEnd, std::uint16_t trackIndex,
                std::vector<std::uint8_t>& sysexStore);

// Whether the four bytes at pos are the given chunk tag.
bool tagAt(const std::uint8_t* data, std::size_t size, std::size_t pos, const char* tag);

} // namespace midifile::detail
