#pragma once
// The program's one synthesizer, mixer and audio output. The output opens when the first
// medium needs it: the sound card in real time, or, under the manual clock of the tests, a
// renderer that the clock drives.

#include "audio/mixer.h"
#include "synth/synthesizer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace media {

class ManualOutput;
class SdlOutput;

class Engine {
public:
    static Engine& instance();

    Synthesizer& synthesizer() { return synth_; }
    Mixer& mixer() { return mixer_; }

    void startOutput();
    // Closes the audio output for good (the program's end).
    void closeOutput();
    // Frames between what the mixer rendered and what is heard.
    int latencyFrames() const;

    // Manual clock only (elsewhere these do nothing): see ManualOutput.
    void wakeAfter(std::int64_t frames);
    void startCapture();
    std::vector<float> takeCapture();

private:
    Engine();
    ~Engine();

    Synthesizer synth_;
    Mixer mixer_;
    bool closed_ = false;
    std::unique_ptr<SdlOutput> sdl_;
    std::unique_ptr<ManualOutput> manual_;
};

// Opens the audio output and starts loading the sound font on a worker thread; the program
// calls it once its main window is shown. A song played before it does both itself.
void startAudio();

} // namespace media
