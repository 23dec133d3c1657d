/*
 * Turns the position in a song into calls on the synthesizer. A start only sets the event position
 * and opens a chase; the following sendDueEvents calls drain that chase, then send what is due at
 * the cursor. The cursor moves in advance, and only while clockRuns holds, so song time stands
 * still until the chase is finished. The note counts that send keeps tell noteOffs which keys to
 * release on pause, stop, restart and end.
 */
#include "sequencer.h"

#include "audio/audioformat.h"
#include "synth/synthesizer.h"

#include <algorithm>

namespace media {

namespace {

constexpr int allSoundOff = 120;
constexpr int resetAllControllers = 121;
constexpr int sustainPedal = 64;

// Set-up events sent per call while a start inside the song is chased.
constexpr int chaseAllowance = 2048;

} // namespace

Sequencer::Sequencer(std::shared_ptr<const midifile::Song> song, ChasePlan chasePlan,
                     Synthesizer& synth)
    : song_(std::move(song)), synth_(synth), events_(*song_), chasePlan_(std::move(chasePlan)) {
    endFrame_ = framesOfUs(song_->lengthUs);
}

void Sequencer::onStart(std::int64_t frame) {
    // A new start within a song that has played: what the song set later must not linger.
    if (started_)
        silence(true);
    started_ = true;
    ended_ = false;
    carried_ = false;
    frame = std::clamp<std::int64_t>(frame, 0, endFrame_);
    cursor_.store(frame, std::memory_order_relaxed);
    // The comparison is made in frames, as in sendDueEvents, so an event whose time rounds to the
    // start frame itself is played and not chased.
    events_.seek([frame](std::int64_t us) { return framesOfUs(us) >= frame; });
    // The chase must be taken after the seek: it covers exactly the events before the position the
    // seek has found.
    chase_ = chasePlan_.walkBefore(events_.position());
    chasing_ = true;
}

void Sequencer::onPause() {
    // After the end the notes are already released and may still ring out; all-sound-off would cut
    // them.
    if (!ended_)
        silence(false);
}

void Sequencer::onStop() {
    if (started_)
        silence(true);
    started_ = false;
    ended_ = false;
    cursor_.store(0, std::memory_order_relaxed);
    events_.rewind();
    chasing_ = false;
}

bool Sequencer::clockRuns() const {
    return appliedState() == State::Playing && !ended_ && synth_.ready() && !chasing_;
}

bool Sequencer::waitsForSynthesizer() const {
    return requestedState() == State::Playing && !synth_.ready();
}

void Sequencer::sendDueEvents(int& budget) {
    if (appliedState() != State::Playing || ended_ || !synth_.ready())
        return;
    if (!chase(budget))
        return;
    const std::int64_t now = cursor();
    while (!events_.done() && framesOfUs(events_.timeUs()) <= now && budget > 0) {
        send(events_.event());
        events_.next();
        --budget;
    }
    // Events still due here mean that the budget ran out. framesToNextEvent then gives the whole
    // limit, where the overdue event would otherwise cut the period into steps of one frame.
    carried_ = !events_.done() && framesOfUs(events_.timeUs()) <= now;
    // Running out of events is not enough: the song may last beyond its last event, and that rest
    // is played too.
    if (events_.done() && now >= endFrame_) {
        ended_ = true;
        releaseAtEnd();
        reachedEnd();
    }
}

std::int64_t Sequencer::framesToNextEvent(std::int64_t limit) const {
    if (!clockRuns() || carried_)
        return limit;
    const std::int64_t due = events_.done() ? endFrame_ : framesOfUs(events_.timeUs());
    // With an event due at frame 1000, the cursor at 900 and a limit of 512 this gives 100. The
    // lower bound of 1 keeps the caller moving.
    return std::clamp<std::int64_t>(due - cursor(), 1, limit);
}

void Sequencer::advance(float*, int frames) {
    if (clockRuns())
        cursor_.store(std::min(cursor() + frames, endFrame_), std::memory_order_relaxed);
}

void Sequencer::send(const midifile::MidiEvent& e) {
    if (e.isNoteOn()) {
        // Overlapping notes on one key are counted: two note-ons and one note-off leave 1, so the
        // key still counts as sounding. The count stops at 255 instead of wrapping to 0.
        std::uint8_t& count = sounding_[e.channel()][e.data1];
        if (count < 255)
            ++count;
    } else if (e.isNoteOff()) {
        std::uint8_t& count = sounding_[e.channel()][e.data1];
        if (count > 0)
            --count;
    }
    synth_.send(e, *song_);
}

bool Sequencer::chase(int& budget) {
    // Set-up events cost the synthesizer little: the chase has an allowance of its own.
    int left = std::max(budget, chaseAllowance);
    while (chasing_ && left > 0) {
        const midifile::MidiEvent* event = chasePlan_.next(chase_);
        if (event == nullptr) {
            chasing_ = false;
            break;
        }
        synth_.send(*event, *song_);
        --left;
    }
    // If the allowance runs out on the plan's very last event, this is still false; the next call
    // finds the plan empty and ends the chase.
    return !chasing_;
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
