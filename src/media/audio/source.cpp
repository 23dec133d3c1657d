/*
 * Carries commands between threads as one 64-bit word. start(), pause(), resume() and stop() write
 * request_; applyRequest() compares it with applied_, calls the matching hooks and then publishes
 * the word as taken up. The run number ties an end reported by reachedEnd() to the start it
 * belongs to.
 */
#include "source.h"

#include <algorithm>

namespace media {

// A negative `from` becomes 0, and one of 2^40 or more loses its high bits, so it cannot spill
// into the run. Playing, run 3, from 5 gives 1<<62 | 3<<40 | 5.
std::uint64_t Source::pack(State s, std::uint32_t run, std::int64_t from) {
    const std::uint64_t f = static_cast<std::uint64_t>(std::max<std::int64_t>(from, 0)) &
                            ((std::uint64_t{1} << fromBits) - 1);
    return (static_cast<std::uint64_t>(s) << (runBits + fromBits)) |
           (static_cast<std::uint64_t>(run) << fromBits) | f;
}

void Source::request(State s, std::uint32_t run, std::int64_t from) {
    request_.store(pack(s, run, from), std::memory_order_release);
}

std::uint32_t Source::start(std::int64_t from) {
    std::uint32_t run = (requestedRun() + 1) & ((1u << runBits) - 1);
    // 0 stands for no run in ended_, so the count goes from 4194303 back to 1.
    if (run == 0)
        run = 1;
    request(State::Playing, run, from);
    return run;
}

void Source::pause() {
    if (playing())
        request(State::Paused, requestedRun(), fromOf(request_.load()));
}

void Source::resume() {
    if (paused())
        request(State::Playing, requestedRun(), fromOf(request_.load()));
}

void Source::stop() {
    request(State::Stopped, requestedRun(), 0);
}

bool Source::playing() const {
    const std::uint64_t w = request_.load(std::memory_order_acquire);
    return stateOf(w) == State::Playing && endedRun() != runOf(w);
}

bool Source::finished() const {
    const std::uint64_t w = request_.load(std::memory_order_acquire);
    return stateOf(w) == State::Playing && endedRun() == runOf(w);
}

bool Source::applyRequest() {
    const std::uint64_t w = request_.load(std::memory_order_acquire);
    if (w == applied_.load(std::memory_order_relaxed))
        return false;
    const State s = stateOf(w);
    const std::uint32_t run = runOf(w);
    const State before = run != appliedRun_ ? State::Stopped : appliedState_;
    if (run != appliedRun_) {
        appliedRun_ = run;
        // A new run paused before the output saw it still gets onStart(), then onPause() below;
        // one already stopped is never started.
        if (s != State::Stopped) {
            onStart(fromOf(w));
            appliedState_ = State::Playing;
        }
    }
    if (s != appliedState_) {
        if (s == State::Stopped)
            onStop();
        else if (s == State::Paused)
            onPause();
        else
            onResume();
        appliedState_ = s;
    }
    applied_.store(w, std::memory_order_release);
    return s == State::Playing && before != State::Playing;
}

void Source::reachedEnd() {
    ended_.store(appliedRun_, std::memory_order_release);
}

} // namespace media
