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
    : source_(std::move(source)), relay_(*this, *source_) {
    Engine::instance().mixer().add(source_);
}

WavePlayer::~WavePlayer() {
    const bool playing = source_->playing();
    source_->stop();
    if (playing)
        Engine::instance().wakeOutput(true);
    Engine::instance().mixer().remove(source_.get());
}

std::int32_t WavePlayer::lengthMs() const {
    return source_->lengthMs();
}

std::int32_t WavePlayer::positionMs() const {
    if (source_->finished())
        return source_->lengthMs();
    if (source_->requestedState() == Source::State::Stopped)
        return 0;
    // A start the output has not taken up yet reads where it will begin.
    if (source_->runTakenUp() != source_->requestedRun())
        return static_cast<std::int32_t>(source_->requestedFrom());
    if (source_->paused() && pausedAhead_)
        return pausedMs_;
    if (source_->playing())
        return heardMs();
    return std::min(source_->startMs() + msOfFrames(source_->playedFrames()), source_->lengthMs());
}

std::int32_t WavePlayer::heardMs() const {
    const std::int64_t frames =
        std::max(startFrames_, source_->playedFrames() - Engine::instance().latencyFrames());
    return std::min(source_->startMs() + msOfFrames(frames), source_->lengthMs());
}

bool WavePlayer::play(std::optional<std::int32_t> fromMs) {
    Engine& engine = Engine::instance();
    // A start needs an output that is heard; a seek within a playing medium does not.
    if (!source_->playing() && !engine.readyToPlay())
        return false;
    engine.startOutput();
    // A start within a wave that plays must be heard at once.
    bool cut = false;
    if (fromMs) {
        cut = source_->playing();
        relay_.expect(source_->startAt(*fromMs));
        startFrames_ = 0;
    } else if (source_->paused() && pausedAhead_) {
        // The output had rendered beyond what was heard: it plays on from what was heard.
        relay_.expect(source_->startAt(pausedMs_));
        startFrames_ = 0;
    } else if (source_->paused()) {
        startFrames_ = source_->playedFrames();
        source_->resume();
    } else if (!source_->playing()) {
        relay_.expect(source_->startAt(0));
        startFrames_ = 0;
    }
    pausedAhead_ = false;
    engine.wakeOutput(cut);
    // The rate conversion may hold back a few frames: wake a little after the end.
    engine.wakeAfter(framesOfMs(lengthMs() - positionMs() + 5));
    return true;
}

void WavePlayer::pause() {
    if (!source_->playing())
        return;
    const std::int32_t rendered =
        std::min(source_->startMs() + msOfFrames(source_->playedFrames()), source_->lengthMs());
    pausedMs_ = heardMs();
    pausedAhead_ = pausedMs_ < rendered;
    source_->pause();
    Engine::instance().wakeOutput(true);
}

void WavePlayer::stop() {
    // The end of a song that played to its end is still heard: the next one follows it.
    const bool playing = source_->playing();
    source_->stop();
    if (playing)
        Engine::instance().wakeOutput(true);
}

} // namespace media
