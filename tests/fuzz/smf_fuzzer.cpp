// libFuzzer target for the MIDI file reader: any bytes either fail or give a song whose
// events are in time order and whose texts and system-exclusive data lie inside its bytes.

#include "smf/eventcursor.h"
#include "smf/smfreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    midifile::Song song;
    if (!midifile::read(data, size, song))
        return 0;
    std::int64_t previous = 0;
    std::size_t events = 0;
    for (midifile::EventCursor c(song); !c.done(); c.next()) {
        const midifile::MidiEvent& e = c.event();
        if (c.timeUs() < previous || c.timeUs() > song.lengthUs)
            __builtin_trap();
        if (e.status == 0xF0) {
            if (e.sysexIndex() >= song.sysex.size())
                __builtin_trap();
            const midifile::SysExData& s = song.sysex[e.sysexIndex()];
            const std::size_t store = s.joined ? song.joinedSysEx.size() : song.bytes.size();
            if (std::uint64_t(s.offset) + s.size > store)
                __builtin_trap();
        } else if (e.status < 0x80 || e.data1 > 0x7F || e.data2 > 0x7F) {
            __builtin_trap();
        }
        previous = c.timeUs();
        ++events;
    }
    if (events != song.eventCount())
        __builtin_trap();
    for (const midifile::TextEvent& t : song.texts) {
        if (std::uint64_t(t.offset) + t.size > song.bytes.size())
            __builtin_trap();
    }
    if (song.lengthMs < 0 || song.lengthUs < 0)
        __builtin_trap();
    return 0;
}
