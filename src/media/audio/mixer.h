#pragma once
// The one stream that goes to the audio output: the synthesizer, scaled by the MIDI volume
// word, plus the audio of the wave files. MIDI events reach the synthesizer at the exact
// frame of their time: each block is cut at the next event.

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace media {

class Source;
class Synthesizer;

class Mixer {
public:
    explicit Mixer(Synthesizer& synth);
    ~Mixer();

    // Output thread: fills `frames` interleaved stereo frames.
    void render(float* out, int frames);

    // User-interface thread: holds the output back while a source changes state. Held only
    // for short steps.
    std::unique_lock<std::mutex> hold() { return std::unique_lock<std::mutex>(mutex_); }
    void add(std::shared_ptr<Source> source);
    void remove(const Source* source);

    // Nothing to render: no source playing and the synthesizer quiet. Call with the lock held.
    bool idle() const;
    // Some source waits for the sound font. Call with the lock held.
    bool waitsForSynthesizer() const;

    Synthesizer& synthesizer() { return synth_; }

private:
    static constexpr int blockFrames = 1024;

    void renderBlock(float* out, int frames);

    Synthesizer& synth_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Source>> sources_;
    std::vector<float> synthBuffer_;
};

} // namespace media
