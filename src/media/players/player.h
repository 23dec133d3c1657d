#pragma once
// One opened medium of the devices "Sequencer" (.mid, .rmi), "WaveAudio" (.wav) and
// "AVIVideo" (.avi). All calls on the user-interface thread.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace media {

class Player {
public:
    virtual ~Player() = default;

    virtual std::int32_t lengthMs() const = 0;
    virtual std::int32_t positionMs() const = 0;
    // Plays from `fromMs`; without it on from where it was paused, or from the start. False,
    // with nothing changed, when no audio output could be opened.
    virtual bool play(std::optional<std::int32_t> fromMs) = 0;
    virtual void pause() = 0;
    // Silent, back at the start.
    virtual void stop() = 0;

    // Raised on the user-interface thread, never inside a call: the medium played to its end
    // (true), or it failed while playing (false).
    std::function<void(bool completed)> finished;
};

// Null, with the reason in `error`, when the file cannot be opened on that device (any letter
// case of "Sequencer", "WaveAudio", "AVIVideo").
std::unique_ptr<Player> openPlayer(const QString& deviceType, const QString& path, QString& error);

} // namespace media
