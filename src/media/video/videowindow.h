#pragma once
// A video in a window of its own, played by Qt Multimedia. Qt Multimedia and all that it
// brings load with the first video only: the window lives in a module of its own beside the
// program (see videomodule.h), whose one entry point makes it.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace media {

class VideoWindow {
public:
    virtual ~VideoWindow() = default;

    // Loads the file at `url` (a file: URL) into the window titled `title`, waiting `waitMs`
    // at most for its length. False, with the reason in `error`, when it cannot be played.
    virtual bool load(const QByteArray& url, const QString& title, int waitMs, QString& error) = 0;
    virtual qint64 durationMs() const = 0;
    virtual qint64 positionMs() const = 0;
    // Shows the window and plays from `fromMs`; without it on from where it was paused, or
    // from the start once it has played to its end.
    virtual void play(std::optional<qint64> fromMs) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    // Raised on the user-interface thread: the video played to its end (true), or it failed
    // (false).
    std::function<void(bool completed)> ended;
};

// The module's entry point, by this name: a new window, owned by the caller.
using MakeVideoWindow = VideoWindow* (*)();
inline constexpr char makeVideoWindowSymbol[] = "cantivo_make_video_window";

} // namespace media
