#pragma once
#include "clock.h"

#include <map>
#include <utility>
#include <vector>

namespace platform {

// Time for tests. advance() renders the audio of every stretch of time through the
// listeners and fires the callbacks that fall due, in order of due time, then of scheduling.
class ManualClock : public Clock {
public:
    using AdvanceListener = std::function<void(qint64 fromMs, qint64 toMs)>;

    qint64 nowMs() const override { return now_; }
    int schedule(qint64 dueMs, Callback fn) override;
    void cancel(int id) override;
    void post(Callback fn) override;
    // A nested wait moves time forward from one due callback to the next until it ends.
    void run(NestedWait& wait) override;
    bool isManual() const override { return true; }

    // Moves time forward by ms, firing everything due up to and including the new time.
    void advance(qint64 ms);
    // Called with each stretch of time before the callbacks at its end fire.
    int addAdvanceListener(AdvanceListener fn);
    void removeAdvanceListener(int id);
    // Real milliseconds a nested wait waits for Qt when no callback is due, before it gives up.
    static constexpr qint64 idleWaitLimitMs = 5000;
    // Clock milliseconds one nested wait may move time before it gives up.
    static constexpr qint64 waitLimitMs = 6LL * 3600 * 1000;

private:
    bool fireNextDue(qint64 limitMs);
    void moveTo(qint64 toMs);

    qint64 now_ = 0;
    std::uint64_t seq_ = 0;
    int nextId_ = 1;
    // (due, seq) -> (id, callback)
    std::map<std::pair<qint64, std::uint64_t>, std::pair<int, Callback>> due_;
    std::map<int, std::pair<qint64, std::uint64_t>> byId_;
    std::vector<std::pair<int, AdvanceListener>> listeners_;
    int nextListener_ = 1;
};

} // namespace platform
