/*
 * Merges the tracks through a heap that holds one head, the next unread event, for each track not
 * yet used up. rewind and seek fill the heap and rebuild orders it; after each change settle
 * caches the front event and its time, which the accessors return.
 */
#include "eventcursor.h"

#include "songtiming.h"

#include <algorithm>

namespace midifile {

EventCursor::EventCursor(const Song& song) : song_(song) {
    rewind();
}

// The standard heap puts its greatest element in front, so "greater" here means later, which
// brings the earliest event to the front.
bool EventCursor::later(const Head& a, const Head& b) {
    return a.at->tick != b.at->tick ? a.at->tick > b.at->tick : a.track > b.track;
}

void EventCursor::rewind() {
    heap_.clear();
    for (std::size_t t = 0; t < song_.tracks.size(); ++t) {
        const PackedEvents& events = song_.tracks[t];
        if (!events.empty())
            heap_.push_back(Head{events.begin(), events.end(), static_cast<std::uint32_t>(t)});
    }
    position_ = 0;
    segment_ = 0;
    rebuild();
}

void EventCursor::rebuild() {
    std::make_heap(heap_.begin(), heap_.end(), later);
    settle();
}

void EventCursor::settle() {
    if (heap_.empty()) {
        current_ = nullptr;
        return;
    }
    current_ = heap_.front().at;
    timeUs_ = detail::timeUs(song_.tempo, current_->tick, segment_);
}

void EventCursor::next() {
    // Needs a current event, so check done() first.
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Head& head = heap_.back();
    if (++head.at == head.end)
        heap_.pop_back();
    else
        std::push_heap(heap_.begin(), heap_.end(), later);
    ++position_;
    settle();
}

void EventCursor::seek(const std::function<bool(std::int64_t)>& reached) {
    heap_.clear();
    position_ = 0;
    for (std::size_t t = 0; t < song_.tracks.size(); ++t) {
        const PackedEvents& events = song_.tracks[t];
        // Times never fall as ticks rise, so each track can be searched by halving. The events
        // skipped in all tracks add up to the position.
        const MidiEvent* first =
            std::partition_point(events.begin(), events.end(), [&](const MidiEvent& e) {
                return !reached(song_.timeUs(e.tick));
            });
        position_ += static_cast<std::size_t>(first - events.begin());
        if (first != events.end())
            heap_.push_back(Head{first, events.end(), static_cast<std::uint32_t>(t)});
    }
    segment_ = 0;
    rebuild();
}

} // namespace midifile
