#include "songtiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace midifile::detail {

namespace {

// Times are kept within what a 32-bit count of milliseconds can hold.
constexpr double maxTimeUs = std::numeric_limits<std::int32_t>::max() * 1000.0;
constexpr std::uint32_t defaultTempo = 500000;

class Clock {
public:
    Clock(const Division& division, double startUs, std::uint32_t tempo)
        : division_(division), segmentUs_(startUs) {
        setTempo(tempo);
        if (division.ticksPerQuarter == 0) {
            const double fps = division.framesPerSecond == 29 ? 29.97 : division.framesPerSecond;
            usPerTick_ = 1e6 / (fps * division.ticksPerFrame);
        }
    }

    double timeOf(std::uint64_t tick) const {
        return segmentUs_ + static_cast<double>(tick - segmentTick_) * usPerTick_;
    }

    // A tempo change at `tick`; SMPTE time ignores tempo.
    void change(std::uint64_t tick, std::uint32_t tempo) {
        if (division_.ticksPerQuarter == 0)
            return;
        segmentUs_ = timeOf(tick);
        segmentTick_ = tick;
        setTempo(tempo);
    }

    std::uint32_t tempo() const { return tempo_; }

private:
    void setTempo(std::uint32_t tempo) {
        tempo_ = tempo;
        if (division_.ticksPerQuarter > 0)
            usPerTick_ = static_cast<double>(tempo) / division_.ticksPerQuarter;
    }

    Division division_;
    double segmentUs_;
    std::uint64_t segmentTick_ = 0;
    double usPerTick_ = 0;
    std::uint32_t tempo_ = defaultTempo;
};

class Builder {
public:
    Builder(const std::uint8_t* fileData, Song& song) : file_(fileData), song_(song) {}

    // Adds events in playing order, timed by the clock; returns the time of the last one.
    double add(const std::vector<const RawEvent*>& events, Clock& clock) {
        double last = 0;
        for (const RawEvent* e : events) {
            const double us = std::min(clock.timeOf(e->tick), maxTimeUs);
            last = std::max(last, us);
            const auto timeUs = static_cast<std::int64_t>(us + 0.5);
            switch (e->kind) {
            case RawKind::Channel:
                song_.events.push_back(MidiEvent{timeUs, e->status, e->data1, e->data2, 0, 0});
                break;
            case RawKind::SysEx:
                song_.events.push_back(MidiEvent{timeUs, 0xF0, 0, 0, e->offset, e->size});
                break;
            case RawKind::Tempo:
                clock.change(e->tick, e->offset);
                break;
            case RawKind::Text:
                song_.texts.push_back(TextEvent{
                    timeUs, e->track, e->status,
                    std::string(reinterpret_cast<const char*>(file_ + e->offset), e->size)});
                break;
            case RawKind::Mark:
                break;
            }
        }
        return last;
    }

private:
    const std::uint8_t* file_;
    Song& song_;
};

} // namespace

void buildSong(int format, const Division& division, const std::vector<Track>& tracks,
               const std::uint8_t* fileData, Song& song) {
    song.format = format;
    song.trackCount = static_cast<int>(tracks.size());
    Builder builder(fileData, song);
    double lengthUs = 0;

    if (format == 2) {
        double startUs = 0;
        std::uint32_t tempo = defaultTempo;
        std::vector<const RawEvent*> order;
        for (std::size_t t = 0; t < tracks.size(); ++t) {
            order.clear();
            for (const RawEvent& e : tracks[t].events)
                order.push_back(&e);
            Clock clock(division, startUs, tempo);
            startUs = std::max(startUs, builder.add(order, clock));
            tempo = clock.tempo();
        }
        lengthUs = startUs;
    } else {
        std::size_t total = 0;
        for (const Track& t : tracks)
            total += t.events.size();
        song.events.reserve(total);
        // Merged by tick; on the same tick the earlier track first, then the order within
        // the track.
        using Cursor = std::pair<const RawEvent*, const RawEvent*>;
        auto later = [](const Cursor& a, const Cursor& b) {
            return a.first->tick != b.first->tick ? a.first->tick > b.first->tick
                                                  : a.first->track > b.first->track;
        };
        std::vector<Cursor> heap;
        for (const Track& t : tracks) {
            if (!t.events.empty())
                heap.emplace_back(t.events.data(), t.events.data() + t.events.size());
        }
        std::make_heap(heap.begin(), heap.end(), later);
        std::vector<const RawEvent*> order;
        order.reserve(total);
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), later);
            Cursor c = heap.back();
            heap.pop_back();
            // Take this track's events up to the next one due in another track.
            const RawEvent* bound = heap.empty() ? nullptr : heap.front().first;
            do {
                order.push_back(c.first++);
            } while (c.first != c.second &&
                     (!bound || c.first->tick < bound->tick ||
                      (c.first->tick == bound->tick && c.first->track < bound->track)));
            if (c.first != c.second) {
                heap.push_back(c);
                std::push_heap(heap.begin(), heap.end(), later);
            }
        }
        Clock clock(division, 0, defaultTempo);
        lengthUs = builder.add(order, clock);
    }

    song.lengthUs = std::llround(lengthUs);
    song.lengthMs = static_cast<std::int32_t>(std::llround(lengthUs / 1000.0));
}

} // namespace midifile::detail
