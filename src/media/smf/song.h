#pragma once
// A Standard MIDI File as the player needs it: the file's bytes, and per track one flat array
// of packed 8-byte events in tick order. Texts and system-exclusive messages are views into
// the file's bytes (a message sent in several packets is joined into a store of its own).
// Ticks become microseconds through the song's tempo map; EventCursor walks all tracks
// together in playing order.

#include "packedevents.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace midifile {

// A text meta event (types 1 to 15: text, copyright, track name, instrument, lyric, marker,
// cue point, ...), its bytes as stored in the file.
struct TextEvent {
    std::uint32_t tick = 0;
    std::uint16_t track = 0;
    std::uint8_t type = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// Where the bytes between F0 and F7 of a system-exclusive message lie.
struct SysExData {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    // In Song::joinedSysEx instead of the file's bytes.
    bool joined = false;
};

// From one tempo change on: the time at its tick and the length of a tick.
struct TempoSegment {
    std::uint32_t tick = 0;
    double us = 0;
    double usPerTick = 0;
};

class Song {
public:
    Song() = default;
    Song(Song&&) = default;
    Song& operator=(Song&&) = default;
    Song(const Song&) = delete;
    Song& operator=(const Song&) = delete;

    int format = 0;
    int trackCount = 0;
    // Tracks of format 2 play one after another: their ticks run on from the previous track's
    // last event, so that all tracks share one time line.
    std::vector<PackedEvents> tracks;
    std::vector<TextEvent> texts;
    std::vector<SysExData> sysex;
    // The file's bytes (inside an .rmi file's RIFF form: the whole file).
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> joinedSysEx;
    // In tick order, at least one segment.
    std::vector<TempoSegment> tempo;
    // The time of the last event of any kind, end-of-track events included.
    std::int64_t lengthUs = 0;
    std::int32_t lengthMs = 0;

    std::size_t eventCount() const;
    // The time of a tick in microseconds, rounded; never beyond what a 32-bit count of
    // milliseconds holds.
    std::int64_t timeUs(std::uint32_t tick) const;
    std::string_view text(const TextEvent& t) const;
    // The bytes between F0 and F7 of a system-exclusive event.
    std::span<const std::uint8_t> sysexBytes(const MidiEvent& e) const;
};

} // namespace midifile
