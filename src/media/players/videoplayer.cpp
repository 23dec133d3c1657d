/*
 * Plays a video through a window object and passes its end on to the player's owner. running_ is
 * true from play() until stop() or a reported end, and an end raised outside that span is ignored.
 */
#include "videoplayer.h"

#include "platform/clock/clock.h"
#include "platform/convert/filenames.h"
#include "video/videomodule.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace media {

namespace {

constexpr int loadWaitMs = 5000;

// Qt's FFmpeg backend crashes on files with sound when there is no audio device.
void chooseGStreamer() {
    // A backend already named in the environment is kept. The choice has to be made before Qt
    // loads its multimedia backend, hence the call ahead of making the window.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

std::int32_t clampedMs(qint64 ms) {
    // Only the upper side is limited: 3000000000 ms reads as 2147483647.
    return static_cast<std::int32_t>(std::min<qint64>(ms, INT32_MAX));
}

} // namespace

VideoPlayer::VideoPlayer(std::unique_ptr<VideoWindow> window) : window_(std::move(window)) {
    window_->ended = [this](bool completed) {
        if (running_)
            report(completed);
    };
}

std::unique_ptr<VideoPlayer> VideoPlayer::open(const QString& path, QString& error) {
    chooseGStreamer();
    std::unique_ptr<VideoWindow> window = makeVideoWindow(error);
    if (!window)
        return nullptr;
    std::unique_ptr<VideoPlayer> video(new VideoPlayer(std::move(window)));
    // The name's own bytes, also where they are not UTF-8.
    const QByteArray url = "file://" + convert::nameToBytes(path).toPercentEncoding("/");
    // running_ is still false here, so a failure while loading comes back through `error` and not
    // through finished.
    if (!video->window_->load(url, convert::shownName(QFileInfo(path).fileName()), loadWaitMs,
                              error))
        return nullptr;
    return video;
}

VideoPlayer::~VideoPlayer() {
    // The window stops as it closes; that is no end to report.
    window_->ended = nullptr;
}

std::int32_t VideoPlayer::lengthMs() const {
    return clampedMs(window_->durationMs());
}

std::int32_t VideoPlayer::positionMs() const {
    return clampedMs(window_->positionMs());
}

bool VideoPlayer::play(std::optional<std::int32_t> fromMs) {
    running_ = true;
    window_->play(fromMs);
    return true;
}

void VideoPlayer::pause() {
    window_->pause();
}

void VideoPlayer::stop() {
    // Cleared first, so an end the window raises while stopping is not reported.
    running_ = false;
    window_->stop();
}

void VideoPlayer::report(bool completed) {
    running_ = false;
    std::weak_ptr<bool> alive = alive_;
    // Posted, so that finished never runs inside the window's callback; the weak pointer drops it
    // if the player is destroyed meanwhile.
    platform::Clock::instance().post([this, alive, completed] {
        if (!alive.expired() && finished)
            finished(completed);
    });
}

} // namespace media
