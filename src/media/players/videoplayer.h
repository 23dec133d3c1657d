#pragma once
// "AVIVideo": Qt Multimedia on its GStreamer backend, in a video window of its own; the
// sound goes to the desktop's default output.

#include "player.h"

#include <QPointer>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;

namespace media {

class VideoPlayer : public Player {
public:
    // Waits a few seconds at most for the file to load, so that its length is known.
    static std::unique_ptr<VideoPlayer> open(const QString& path, QString& error);
    ~VideoPlayer() override;

    std::int32_t lengthMs() const override;
    std::int32_t positionMs() const override;
    void play(std::optional<std::int32_t> fromMs) override;
    void pause() override;
    void stop() override;

    QWidget* window() const { return window_; }

private:
    VideoPlayer();
    void report(bool completed);

    QPointer<QWidget> window_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    bool running_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace media
