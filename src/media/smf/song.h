#pragma once
// A Standard MIDI File as the player needs it: every event of every track merged into one
// list in playing order, each with its time in microseconds from the start of the song.

#include <cstdint>
#include <string>
#include <vector>

namespace midifile {

// A channel message or a system-exclusive message, ready for the synthesizer.
struct MidiEvent {
    std::int64_t timeUs = 0;
    // 0x80..0xEF for channel messages, 0xF0 for system exclusive.
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    // System exclusive: the bytes between F0 and F7 in Song::sysexData.
    std::uint32_t sysexOffset = 0;
    std::uint32_t sysexSize = 0;

    int channel() const { return status & 0x0F; }
    int kind() const { return status & 0xF0; }
    bool isNoteOn() const { return kind() == 0x90 && data2 != 0; }
    // A note-off, or a note-on with velocity 0.
    bool isNoteOff() const { return kind() == 0x80 || (kind() == 0x90 && data2 == 0); }
};

// A text meta event (types 1 to 15: text, copyright, track name, instrument, lyric, marker,
// cue point, ...), its bytes as stored in the file.
struct TextEvent {
    std::int64_t timeUs = 0;
    int track = 0;
    int type = 0;
    std::string text;
};

struct Song {
    int format = 0;
    int trackCount = 0;
    std::vector<MidiEvent> events;
    std::vector<std::uint8_t> sysexData;
    std::vector<TextEvent> texts;
    // The time of the last event of any kind, end-of-track events included.
    std::int64_t lengthUs = 0;
    std::int32_t lengthMs = 0;
};

} // namespace midifile
