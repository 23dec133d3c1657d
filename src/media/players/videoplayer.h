#pragma once
// "AVIVideo": a video in a window of its own (see video/videowindow.h).

#include "player.h"
#include "video/videowindow.h"

#include <memory>

namespace media {

class VideoPlayer : public Player {
public:
    // Waits a few seconds at most for the file to load, so that its length is known.
    static std::unique_ptr<VideoPlayer> open(const QString& path, QString& error);
    ~VideoPlayer() override;

    std::int32_t lengthMs() const override;
    std::int32_t positionMs() const override;
    bool play(std::optional<std::int32_t> fromMs) override;
    void pause() override;
    void stop() override;

private:
    explicit VideoPlayer(std::unique_ptr<VideoWindow> window);
    void report(bool completed);

    std::unique_ptr<VideoWindow> window_;
    bool running_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace media
