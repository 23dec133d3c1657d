#pragma once
// Something the mixer plays: a MIDI song driving the synthesizer, or a wave file with audio
// of its own.
//
// The user-interface thread never touches a source's playing state directly: start, pause,
// resume and stop leave a request in one atomic word, and the output thread takes it up at
// the start of its next period. Neither side waits for the other. What the output reached
// (the position, the end of a run) comes back through atomics as well.

#include <atomic>
#include <cstdint>

namespace media {

class Source {
public:
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    virtual ~Source() = default;

    // User-interface thread. start() plays from `from` (in the source's own unit) and returns
    // the number of this run, which its end carries.
    std::uint32_t start(std::int64_t from);
    void pause();
    void resume();
    void stop();

    // Any thread: the state asked for, and whether the output has taken it up yet.
    State requestedState() const { return stateOf(request_.load(std::memory_order_acquire)); }
    std::uint32_t requestedRun() const { return runOf(request_.load(std::memory_order_acquire)); }
    std::int64_t requestedFrom() const { return fromOf(request_.load(std::memory_order_acquire)); }
    // The run the output has taken up.
    std::uint32_t runTakenUp() const { return runOf(applied_.load(std::memory_order_acquire)); }
    bool requestPending() const {
        return request_.load(std::memory_order_acquire) != applied_.load(std::memory_order_acquire);
    }
    // The run that last played to its end (0: none).
    std::uint32_t endedRun() const { return ended_.load(std::memory_order_acquire); }
    // Asked to play, and that run has not ended.
    bool playing() const;
    bool paused() const { return requestedState() == State::Paused; }
    bool finished() const;

    // Output thread: playing a run that has not ended yet.
    bool running() const {
        return appliedState_ == State::Playing &&
               ended_.load(std::memory_order_relaxed) != appliedRun_;
    }
    // Output thread: takes up the latest request. Returns true when it started the source or
    // resumed it.
    bool applyRequest();
    // Sends at most `budget` of the MIDI events due at the current frame to the synthesizer
    // and lowers `budget` by what it sent; the rest wait for the next call.
    virtual void sendDueEvents(int& budget) { (void)budget; }
    // Frames until the next MIDI event (at least 1), or `limit` when none falls within it.
    virtual std::int64_t framesToNextEvent(std::int64_t limit) const { return limit; }
    // Moves on by `frames`, adding any audio of its own to `out` (interleaved stereo).
    virtual void advance(float* out, int frames) = 0;
    // True while it waits for the synthesizer's sound font to play on.
    virtual bool waitsForSynthesizer() const { return false; }
    // Manual clock only: returns once the source can render `frames` without running dry.
    virtual void waitForData(int frames) { (void)frames; }

protected:
    // Output thread: what each request means to the source.
    virtual void onStart(std::int64_t from) = 0;
    virtual void onPause() = 0;
    virtual void onResume() = 0;
    virtual void onStop() = 0;
    // Output thread: the current run has played to its end.
    void reachedEnd();
    // Output thread: the state in force.
    State appliedState() const { return appliedState_; }
    std::uint32_t appliedRun() const { return appliedRun_; }

private:
    // state (2 bits) | run (22 bits) | from (40 bits)
    static constexpr int runBits = 22;
    static constexpr int fromBits = 40;
    static std::uint64_t pack(State s, std::uint32_t run, std::int64_t from);
    static State stateOf(std::uint64_t w) { return static_cast<State>(w >> (runBits + fromBits)); }
    static std::uint32_t runOf(std::uint64_t w) {
        return static_cast<std::uint32_t>((w >> fromBits) & ((1u << runBits) - 1));
    }
    static std::int64_t fromOf(std::uint64_t w) {
        return static_cast<std::int64_t>(w & ((std::uint64_t{1} << fromBits) - 1));
    }
    void request(State s, std::uint32_t run, std::int64_t from);

    std::atomic<std::uint64_t> request_{0};
    std::atomic<std::uint64_t> applied_{0};
    std::atomic<std::uint32_t> ended_{0};
    // Output thread only.
    State appliedState_ = State::Stopped;
    std::uint32_t appliedRun_ = 0;
};

} // namespace media
