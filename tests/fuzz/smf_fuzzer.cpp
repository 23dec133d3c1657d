// libFuzzer target for the MIDI file reader: any bytes either fail or give a song whose
// events are in time order and whose system-exclusive data lie inside the song's store.

#include "smf/smfreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    midifile::Song song;
    if (!midifile::read(data, size, song))
        return 0;
    std::int64_t previous = 0;
    for (const midifile::MidiEvent& e : song.events) {
        if (e.timeUs < previous || e.timeUs > song.lengthUs)
            __builtin_trap();
        if (e.status == 0xF0 && std::uint64_t(e.sysexOffset) + e.sysexSize > song.sysexData.size())
            __builtin_trap();
        if (e.status != 0xF0 && (e.status < 0x80 || e.data1 > 0x7F || e.data2 > 0x7F))
            __builtin_trap();
        previous = e.timeUs;
    }
    if (song.lengthMs < 0 || song.lengthUs < 0)
        __builtin_trap();
    return 0;
}
