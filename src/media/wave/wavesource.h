#pragma once
// A sound file (wave and whatever else libsndfile reads) played into the mixer, converted to
// the output's rate and to stereo by an SDL audio stream. The file is read as it plays.
//
// The control calls (start, resume, pause, stop) come with the mixer's lock held.

#include "audio/source.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct sf_private_tag;
struct _SDL_AudioStream;

namespace media {

class WaveSource : public Source {
public:
    // Null, with the reason in `error`, when the file cannot be played.
    static std::shared_ptr<WaveSource> open(const QString& path, QString& error);
    ~WaveSource() override;

    std::int32_t lengthMs() const { return lengthMs_; }
    // Output frames played since the last start, and where that start was.
    std::int64_t playedFrames() const { return played_.load(std::memory_order_relaxed); }
    std::int32_t startMs() const { return startMs_; }

    std::uint64_t start(std::int32_t ms);
    void resume();
    void pause();
    void stop();
    // Read from any thread.
    bool playing() const { return state() == State::Playing; }
    bool paused() const { return state() == State::Paused; }
    bool finished() const { return state() == State::Finished; }

    // Called with the mixer's lock held, on the output thread, when a run reaches the end.
    std::function<void(std::uint64_t run)> onEnd;

    void advance(float* out, int frames) override;
    bool active() const override { return playing(); }

private:
    enum class State { Stopped, Playing, Paused, Finished };

    State state() const { return state_.load(std::memory_order_relaxed); }
    void setState(State s) { state_.store(s, std::memory_order_relaxed); }

    WaveSource() = default;
    bool seek(std::int32_t ms);
    // Converted frames into buffer_, at most `frames`; fewer only at the end of the file.
    int pull(int frames);

    sf_private_tag* file_ = nullptr;
    _SDL_AudioStream* stream_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t fileFrames_ = 0;
    std::int32_t lengthMs_ = 0;
    std::vector<float> input_;
    std::vector<float> buffer_;
    bool fileEnded_ = false;
    std::atomic<State> state_{State::Stopped};
    std::int32_t startMs_ = 0;
    std::atomic<std::int64_t> played_{0};
    std::uint64_t run_ = 0;
};

} // namespace media
