/*
 * Resolves what the song stores compactly: ticks into times, and offsets into views of the byte
 * stores, valid only while those stores are unchanged.
 */
#include "song.h"

#include "songtiming.h"

namespace midifile {

std::size_t Song::eventCount() const {
    std::size_t n = 0;
    for (const PackedEvents& t : tracks)
        n += t.size();
    return n;
}

std::int64_t Song::timeUs(std::uint32_t tick) const {
    // A segment index past the end is no usable hint and makes detail::timeUs search the map.
    std::size_t segment = tempo.size();
    return detail::timeUs(tempo, tick, segment);
}

std::string_view Song::text(const TextEvent& t) const {
    return {reinterpret_cast<const char*>(bytes.data()) + t.offset, t.size};
}

std::span<const std::uint8_t> Song::sysexBytes(const MidiEvent& e) const {
    const SysExData& s = sysex[e.sysexIndex()];
    return {(s.joined ? joinedSysEx.data() : bytes.data()) + s.offset, s.size};
}

} // namespace midifile
