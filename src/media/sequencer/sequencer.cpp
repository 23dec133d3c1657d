#include "sequencer.h"

#include "audio/audioformat.h"
#include "synth/synthesizer.h"

#include <algorithm>

namespace media {

namespace {

constexpr int allSoundOff = 120;
constexpr int resetAllControllers = 121;
constexpr int sustainPedal = 64;

bool setsUpChannel(const midifile::MidiEvent& e) {
    const int kind = e.kind();
    return kind == 0xB0 || kind == 0xC0 || kind == 0xD0 || kind == 0xE0 || kind == 0xF0;
}

} // namespace

Sequencer::Sequencer(std::shared_ptr<const midifile::Song> song, Synthesizer& synth)
    : song_(std::move(song)), synth_(synth) {
    frames_.reserve(song_->events.size());
    for (const midifile::MidiEvent& e : song_->events)
        frames_.push_back(framesOfUs(e.timeUs));
    endFrame_ = framesOfUs(song_->lengthUs);
}

std::uint64_t Sequencer::start(std::int64_t frame) {
    // A new start within a song that has played: what the song set later must not linger.
    if (state() != State::Stopped)
        silence(true);
    frame = std::clamp<std::int64_t>(frame, 0, endFrame_);
    cursor_.store(frame, std::memory_order_relaxed);
    next_ = static_cast<std::size_t>(std::lower_bound(frames_.begin(), frames_.end(), frame) -
                                     frames_.begin());
    chaseEnd_ = next_;
    setState(State::Playing);
    return ++run_;
}

void Sequencer::resume() {
    if (state() == State::Paused)
        setState(State::Playing);
}

void Sequencer::pause() {
    if (state() != State::Playing)
        return;
    setState(State::Paused);
    silence(false);
}

void Sequencer::stop() {
    if (state() != State::Stopped)
        silence(true);
    setState(State::Stopped);
    cursor_.store(0, std::memory_order_relaxed);
    next_ = 0;
    chaseEnd_ = 0;
}

bool Sequencer::clockRuns() const {
    return state() == State::Playing && synth_.ready();
}

bool Sequencer::waitsForSynthesizer() const {
    return state() == State::Playing && !synth_.ready();
}

void Sequencer::sendDueEvents() {
    if (!clockRuns())
        return;
    if (chaseEnd_ > 0)
        chase();
    const std::int64_t now = cursor();
    const auto& events = song_->events;
    while (next_ < events.size() && frames_[next_] <= now)
        send(events[next_++]);
    if (next_ == events.size() && now >= endFrame_) {
        setState(State::Finished);
        releaseAtEnd();
        if (onEnd)
            onEnd(run_);
    }
}

std::int64_t Sequencer::framesToNextEvent(std::int64_t limit) const {
    if (!clockRuns())
        return limit;
    const std::int64_t due = next_ < frames_.size() ? frames_[next_] : endFrame_;
    return std::clamp<std::int64_t>(due - cursor(), 1, limit);
}

void Sequencer::advance(float*, int frames) {
    if (clockRuns())
        cursor_.store(std::min(cursor() + frames, endFrame_), std::memory_order_relaxed);
}

void Sequencer::send(const midifile::MidiEvent& e) {
    if (e.isNoteOn()) {
        std::uint8_t& count = sounding_[e.channel()][e.data1];
        if (count < 255)
            ++count;
    } else if (e.isNoteOff()) {
        std::uint8_t& count = sounding_[e.channel()][e.data1];
        if (count > 0)
            --count;
    }
    synth_.send(e, song_->sysexData.data());
}

void Sequencer::chase() {
    const auto& events = song_->events;
    for (std::size_t i = 0; i < chaseEnd_; ++i) {
        if (setsUpChannel(events[i]))
            synth_.send(events[i], song_->sysexData.data());
    }
    chaseEnd_ = 0;
}

void Sequencer::noteOffs() {
    for (int channel = 0; channel < 16; ++channel) {
        for (int key = 0; key < 128; ++key) {
            if (sounding_[channel][key] == 0)
                continue;
            sounding_[channel][key] = 0;
            synth_.noteOff(channel, key);
        }
    }
}

void Sequencer::silence(bool resetControllers) {
    noteOffs();
    for (int channel = 0; channel < 16; ++channel) {
        synth_.controlChange(channel, allSoundOff, 0);
        if (resetControllers)
            synth_.controlChange(channel, resetAllControllers, 0);
    }
}

void Sequencer::releaseAtEnd() {
    // The last notes ring out; a held pedal would keep them sounding.
    noteOffs();
    for (int channel = 0; channel < 16; ++channel)
        synth_.controlChange(channel, sustainPedal, 0);
}

} // namespace media
