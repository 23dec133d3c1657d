#pragma once
// Plays a song's events into the synthesizer, each at the frame of its time. Starting from a
// point inside the song first sends what the song set up before it (programs, controllers,
// pitch bend, system exclusive; the tempo is in the event times) without its notes. Pausing,
// stopping and the song's end leave no note sounding. The song's clock waits while the
// synthesizer's sound font loads.
//
// The control calls (start, resume, pause, stop) come with the mixer's lock held.

#include "audio/source.h"
#include "smf/song.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace media {

class Synthesizer;

class Sequencer : public Source {
public:
    Sequencer(std::shared_ptr<const midifile::Song> song, Synthesizer& synth);

    // Plays from `frame` on (within the song). Returns the number of this run, which its end
    // report carries.
    std::uint64_t start(std::int64_t frame);
    void resume();
    void pause();
    // Back to the start, every note and controller released.
    void stop();

    // Read from any thread.
    bool playing() const { return state() == State::Playing; }
    bool paused() const { return state() == State::Paused; }
    bool finished() const { return state() == State::Finished; }
    // The song frame reached; read from any thread.
    std::int64_t cursor() const { return cursor_.load(std::memory_order_relaxed); }
    std::int64_t endFrame() const { return endFrame_; }

    // Called with the mixer's lock held, on the output thread, when a run reaches the end.
    std::function<void(std::uint64_t run)> onEnd;

    void sendDueEvents() override;
    std::int64_t framesToNextEvent(std::int64_t limit) const override;
    void advance(float* out, int frames) override;
    bool active() const override { return playing(); }
    bool waitsForSynthesizer() const override;

private:
    enum class State { Stopped, Playing, Paused, Finished };

    State state() const { return state_.load(std::memory_order_relaxed); }
    void setState(State s) { state_.store(s, std::memory_order_relaxed); }

    bool clockRuns() const;
    void send(const midifile::MidiEvent& event);
    void chase();
    void noteOffs();
    // Note-offs and all-sound-off; the controllers reset too when asked.
    void silence(bool resetControllers);
    void releaseAtEnd();

    std::shared_ptr<const midifile::Song> song_;
    Synthesizer& synth_;
    std::vector<std::int64_t> frames_;
    std::int64_t endFrame_ = 0;
    std::atomic<State> state_{State::Stopped};
    std::atomic<std::int64_t> cursor_{0};
    std::size_t next_ = 0;
    // Events before this index are still to be chased.
    std::size_t chaseEnd_ = 0;
    std::uint64_t run_ = 0;
    std::uint8_t sounding_[16][128] = {};
};

} // namespace media
