#pragma once
#include <functional>

namespace forms {

// A timer on the program's clock. Interval 0 never ticks; a tick does not re-enter while its
// handler runs.
class Timer {
public:
    Timer() = default;
    explicit Timer(int intervalMs) : interval_(intervalMs) {}
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void()> Tick;

private:
    void arm(long long dueMs);
    void disarm();
    void fire(long long dueMs);

    int interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
    int scheduled_ = 0;
};

} // namespace forms
