#include "waveplayer.h"

#include "audio/audioformat.h"
#include "engine.h"
#include "wave/wavesource.h"

#include <algorithm>

namespace media {

std::unique_ptr<WavePlayer> WavePlayer::open(const QString& path, QString& error) {
    std::shared_ptr<WaveSource> source = WaveSource::open(path, error);
    if (!source)
        return nullptr;
    return std::unique_ptr<WavePlayer>(new WavePlayer(std::move(source)));
}

WavePlayer::WavePlayer(std::shared_ptr<WaveSource> source)
    : source_(std::move(source)), relay_(*this) {
    source_->onEnd = relay_.callback();
    Engine::instance().mixer().add(source_);
}

WavePlayer::~WavePlayer() {
    Engine::instance().mixer().remove(source_.get());
}

std::int32_t WavePlayer::lengthMs() const {
    return source_->lengthMs();
}

std::int32_t WavePlayer::positionMs() const {
    if (source_->finished())
        return source_->lengthMs();
    std::int64_t frames = source_->playedFrames();
    if (source_->playing())
        frames = std::max(startFrames_, frames - Engine::instance().latencyFrames());
    return std::min(source_->startMs() + msOfFrames(frames), source_->lengthMs());
}

void WavePlayer::play(std::optional<std::int32_t> fromMs) {
    Engine& engine = Engine::instance();
    engine.startOutput();
    {
        auto lock = engine.mixer().hold();
        if (fromMs) {
            relay_.expect(source_->start(*fromMs));
        } else if (source_->paused()) {
            source_->resume();
        } else if (!source_->playing()) {
            relay_.expect(source_->start(0));
        }
        startFrames_ = source_->playedFrames();
    }
    // The rate conversion may hold back a few frames: wake a little after the end.
    engine.wakeAfter(framesOfMs(lengthMs() - positionMs() + 5));
}

void WavePlayer::pause() {
    auto lock = Engine::instance().mixer().hold();
    source_->pause();
}

void WavePlayer::stop() {
    auto lock = Engine::instance().mixer().hold();
    source_->stop();
}

} // namespace media
