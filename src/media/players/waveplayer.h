#pragma once
#include "endrelay.h"
#include "player.h"

namespace media {

class WaveSource;

class WavePlayer : public Player {
public:
    static std::unique_ptr<WavePlayer> open(const QString& path, QString& error);
    ~WavePlayer() override;

    std::int32_t lengthMs() const override;
    std::int32_t positionMs() const override;
    bool play(std::optional<std::int32_t> fromMs) override;
    void pause() override;
    void stop() override;

private:
    explicit WavePlayer(std::shared_ptr<WaveSource> source);
    // What is heard of the current stretch of playing.
    std::int32_t heardMs() const;

    std::shared_ptr<WaveSource> source_;
    EndRelay relay_;
    // Frames played when the current stretch of playing began: the position never reads
    // earlier.
    std::int64_t startFrames_ = 0;
    // Where a pause was heard: the output had rendered further, which was not heard.
    std::int32_t pausedMs_ = 0;
    bool pausedAhead_ = false;
};

} // namespace media
