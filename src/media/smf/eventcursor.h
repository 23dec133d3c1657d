#pragma once
// Walks the events of all tracks of a song in playing order: by tick, on the same tick the
// earlier track first, then the order within the track.

#include "song.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace midifile {

class EventCursor {
public:
    explicit EventCursor(const Song& song);

    bool done() const { return heap_.empty(); }
    const MidiEvent& event() const { return *current_; }
    // The current event's time in microseconds, rounded.
    std::int64_t timeUs() const { return timeUs_; }
    // How many events come before the current one.
    std::size_t position() const { return position_; }
    void next();

    // Moves to the first event whose time satisfies reached (false before some time, true
    // from it on).
    void seek(const std::function<bool(std::int64_t timeUs)>& reached);
    // Back to the first event.
    void rewind();

private:
    struct Head {
        const MidiEvent* at;
        const MidiEvent* end;
        std::uint32_t track;
    };
    void rebuild();
    void settle();
    static bool later(const Head& a, const Head& b);

    const Song& song_;
    std::vector<Head> heap_;
    const MidiEvent* current_ = nullptr;
    std::int64_t timeUs_ = 0;
    std::size_t position_ = 0;
    // The tempo segment of the current event's tick.
    std::size_t segment_ = 0;
};

} // namespace midifile
