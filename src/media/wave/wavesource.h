#pragma once
// A sound file (wave and whatever else libsndfile reads) played into the mixer. A reader
// thread of its own reads the file, converts it to the output's rate and to stereo (an SDL
// audio stream) and fills a ring of chunks; the output thread only copies from the ring, so
// it never waits for the disk. Each chunk carries the run it was read for: after a new start
// the output skips what was read for the old one.

#include "audio/source.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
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
    // Output frames played since the last start taken up, and where that start was.
    std::int64_t playedFrames() const { return played_.load(std::memory_order_relaxed); }
    std::int32_t startMs() const { return startMs_.load(std::memory_order_relaxed); }

    // User-interface thread: plays from `ms` (wakes the reader at once).
    std::uint32_t startAt(std::int32_t ms);

    void advance(float* out, int frames) override;
    void waitForData(int frames) override;

protected:
    void onStart(std::int64_t ms) override;
    void onPause() override {}
    void onResume() override {}
    void onStop() override;

private:
    static constexpr int chunkFrames = 1024;
    static constexpr std::uint32_t ringChunks = 64;
    struct Chunk {
        std::uint32_t run = 0;
        int frames = 0;
        bool last = false;
        float data[2 * chunkFrames];
    };

    WaveSource() = default;
    void readLoop();
    void seek(std::int32_t ms);
    // Fills `chunk` with converted frames; marks it last at the end of the file.
    void fill(Chunk& chunk);
    // Output thread: the first chunk of the current run, stale ones skipped; null when dry.
    Chunk* frontChunk();

    sf_private_tag* file_ = nullptr;
    _SDL_AudioStream* stream_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t fileFrames_ = 0;
    std::int32_t lengthMs_ = 0;

    // Reader thread.
    std::vector<float> input_;
    std::uint32_t readingRun_ = 0;
    bool fileEnded_ = true;
    // The run's last chunk is in the ring.
    bool lastRead_ = true;
    std::thread reader_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::atomic<bool> quit_{false};

    // The ring: the reader writes at head_, the output reads at tail_.
    std::unique_ptr<Chunk[]> ring_;
    std::atomic<std::uint32_t> head_{0};
    std::atomic<std::uint32_t> tail_{0};

    // Output thread.
    int offset_ = 0;
    bool ended_ = false;
    std::atomic<std::int32_t> startMs_{0};
    std::atomic<std::int64_t> played_{0};
};

} // namespace media
