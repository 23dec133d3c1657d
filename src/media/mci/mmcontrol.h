#pragma once
// The multimedia control: a panel of Play, Pause and Stop buttons over the media engine's
// devices "Sequencer" (.mid, .rmi), "WaveAudio" (.wav) and "AVIVideo" (.avi).
//
// Modes: 524 nothing open, 525 stopped, 526 playing, 529 paused. Times in milliseconds.
// Wait applies to the next command only and then reads false again; Notify keeps its value
// until it is set again. Done and StatusUpdate are delivered on the user-interface thread,
// never inside a command; a report whose medium has since been closed or replaced is dropped.

#include "platform/forms/control.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace mci {

inline constexpr std::int32_t ModeNotOpen = 524;
inline constexpr std::int32_t ModeStopped = 525;
inline constexpr std::int32_t ModePlaying = 526;
inline constexpr std::int32_t ModePaused = 529;

inline constexpr std::int16_t NotifySuccessful = 1;
inline constexpr std::int16_t NotifyFailure = 8;

class MMControl : public forms::Control<QWidget> {
public:
    explicit MMControl(QWidget* parent);
    ~MMControl() override;

    QString DeviceType() const;
    void setDeviceType(const QString& type);
    QString FileName() const;
    void setFileName(const QString& path);
    // Runs "Open", "Play", "Pause", "Stop" or "Close" at once.
    void setCommand(const QString& command);
    bool Notify() const;
    void setNotify(bool notify);
    bool Wait() const;
    void setWait(bool wait);
    std::int32_t From() const;
    void setFrom(std::int32_t ms);
    std::int32_t TimeFormat() const { return 0; }
    void setTimeFormat(std::int32_t) {}
    std::int32_t UpdateInterval() const;
    void setUpdateInterval(std::int32_t ms);
    // Whether the buttons follow the mode by themselves; switched off once at start-up.
    void setAutoEnable(bool on);
    bool PlayEnabled() const;
    void setPlayEnabled(bool on);
    void setPauseEnabled(bool on);
    bool StopEnabled() const;
    void setStopEnabled(bool on);

    std::int32_t Mode() const;
    std::int32_t Position() const;
    std::int32_t Length() const;

    // Events.
    std::function<void(std::int16_t notifyCode)> Done;
    std::function<void()> StatusUpdate;
    std::function<void(bool& cancel)> PlayClick;
    std::function<void(bool& cancel)> PauseClick;
    std::function<void(bool& cancel)> StopClick;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace mci
