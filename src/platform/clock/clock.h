#pragma once
// One clock drives all time in the program: timers, the player's status reports and the
// media position. The real clock follows wall time; the manual clock moves only when a test
// advances it, firing every due callback in order and letting the audio side render the
// audio of each stretch of time before the callbacks at its end run.

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class NestedWait;

class Clock {
public:
    using Callback = std::function<void()>;
    virtual ~Clock() = default;

    // Milliseconds since the clock started.
    virtual qint64 nowMs() const = 0;
    // Runs fn on the user-interface thread once nowMs() has reached dueMs.
    // User-interface thread only. Returns an id for cancel().
    virtual int schedule(qint64 dueMs, Callback fn) = 0;
    virtual void cancel(int id) = 0;
    // Runs fn on the user-interface thread soon, never inside the caller. Safe from any thread.
    virtual void post(Callback fn) = 0;
    // Runs the event loop (or, on the manual clock, moves time) until wait.end() is called.
    virtual void run(NestedWait& wait) = 0;
    // True for the manual clock: time moves only when advanced.
    virtual bool isManual() const = 0;

    static Clock& instance();
    // Installs a clock for the whole program; the previous one is dropped. Tests install a
    // ManualClock before they build any window.
    static void install(std::unique_ptr<Clock> clock);
};

// "Yield again and again until": the event that ends the wait calls end().
class NestedWait {
public:
    void run();
    void end();
    bool ended() const { return ended_; }

private:
    friend class RealClock;
    friend class ManualClock;
    bool ended_ = false;
    std::function<void()> quit_;
};

} // namespace platform
