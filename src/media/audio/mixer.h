#pragma once
// The one stream that goes to the audio output: the synthesizer, held below full scale by a
// limiter and then scaled by the MIDI volume word, plus the audio of the wave files, which
// pass unchanged. MIDI events reach the synthesizer at the exact frame of their time: each
// block is cut at the next event; the limiter delays the synthesizer's sound by
// Limiter::delayFrames.
//
// The output thread renders without locks and without allocating. The sources sit in a
// fixed set of slots: the user-interface thread fills a free slot, and asks for a source's
// removal, which the output takes up at its next period (after the source's last request);
// the source is freed later, on the user-interface thread.

#include "limiter.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace media {

class Source;
class Synthesizer;

class Mixer {
public:
    static constexpr int maxSources = 32;

    explicit Mixer(Synthesizer& synth);
    ~Mixer();

    // Output thread: fills `frames` interleaved stereo frames. One thread at a time.
    void render(float* out, int frames);
    // Output thread, instead of render(): the synthesizer's part, not yet scaled by the MIDI
    // volume, and the wave files' part apart, so that what is queued can be scaled again.
    void render(float* synthPart, float* wavePart, int frames);
    // The output stream from the two parts: the synthesizer's scaled by the volume word.
    static void compose(float* out, const float* synthPart, const float* wavePart, int frames,
                        std::uint32_t volume);

    // User-interface thread.
    // Returns false, leaving the source out, when every slot is taken.
    bool add(std::shared_ptr<Source> source);
    void remove(const Source* source);
    // Nothing to render: no source playing and the synthesizer quiet.
    bool idle() const;
    // Some source waits for the sound font.
    bool waitsForSynthesizer() const;
    // Whether a renderer will take up requests; until one does, removal is immediate.
    void setRendered(bool rendered) { rendered_ = rendered; }
    // Manual clock only: each render first waits until the sources have their data.
    void setBlocking(bool blocking) { blocking_.store(blocking); }
    // Calls `onEnd` (from the output thread, without allocating) whenever a run ends.
    void setEndSignal(void (*onEnd)(void*), void* context);

    // Periods rendered so far: the watchdog's sign of life.
    std::uint64_t periods() const { return periods_.load(std::memory_order_relaxed); }
    // Output thread: periods in which a source began or resumed playing, and whether one
    // played in the last period.
    std::uint64_t starts() const { return starts_.load(std::memory_order_relaxed); }
    // Output thread: periods in which a run played to its end.
    std::uint64_t ends() const { return ends_.load(std::memory_order_relaxed); }
    bool running() const { return running_; }
    // Output thread: some source waited for the sound font in the last period.
    bool waiting() const { return waiting_; }

    Synthesizer& synthesizer() { return synth_; }

private:
    static constexpr int blockFrames = 1024;
    // Events sent per frame of a period, at most; the rest wait for the next period.
    static constexpr int eventsPerFrame = 2;
    static constexpr int minEventBudget = 512;

    struct Slot {
        std::atomic<Source*> source{nullptr};
        std::atomic<bool> leaving{false};
        std::atomic<bool> left{false};
        std::uint32_t endSeen = 0; // output thread
    };

    void renderBlock(float* synthPart, float* wavePart, int frames, int& budget);
    void collect();

    Synthesizer& synth_;
    std::array<Slot, maxSources> slots_;
    std::array<std::shared_ptr<Source>, maxSources> owned_; // user-interface thread
    std::vector<float> synthPart_;
    std::vector<float> wavePart_;
    Limiter limiter_;
    std::atomic<std::uint64_t> periods_{0};
    std::atomic<std::uint64_t> starts_{0};
    std::atomic<std::uint64_t> ends_{0};
    bool running_ = false; // output thread
    bool waiting_ = false; // output thread
    std::atomic<bool> blocking_{false};
    bool rendered_ = false;
    void (*onEnd_)(void*) = nullptr;
    void* endContext_ = nullptr;
};

} // namespace media
