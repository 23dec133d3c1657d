#pragma once
// The program's one synthesizer, mixer and audio output. The output opens when the first
// medium needs it (or earlier, at start-up): the sound card in real time, or, under the
// manual clock of the tests, a renderer that the clock drives.

#include "audio/mixer.h"
#include "synth/synthesizer.h"

#include <cstdint>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace media {

class EndRelay;
class ManualOutput;
class RealTimeOutput;

class Engine {
public:
    // Made on first use and never destroyed: the end of the program leaves the output's
    // threads to the process's end instead of waiting for them.
    static Engine& instance();

    Synthesizer& synthesizer() { return synth_; }
    Mixer& mixer() { return mixer_; }

    void startOutput();
    // User-interface thread, before a medium plays: starts the output if need be; false when
    // no audio output could be opened, tried once more now.
    bool readyToPlay();
    // Closes the audio output for good (the program's end), waiting a moment at most, and
    // stops the sound font's load.
    void closeOutput();
    // Frames between what the mixer rendered and what is heard.
    int latencyFrames() const;
    // User-interface thread: a player gave its source a command, or the volume changed. With
    // `dropQueued`, what the output holds queued must not be heard (a stop, a pause, a seek).
    void wakeOutput(bool dropQueued);

    // User-interface thread: the relays that turn a source's end into its player's report.
    void watchEnds(EndRelay* relay);
    void unwatchEnds(EndRelay* relay);

    // Manual clock only (elsewhere these do nothing): see ManualOutput.
    void wakeAfter(std::int64_t frames);
    void startCapture();
    std::vector<float> takeCapture();

private:
    Engine();
    ~Engine() = delete;

    static void endSignalled(void* self);
    void deliverEnds();

    Synthesizer synth_;
    Mixer mixer_;
    bool closed_ = false;
    int endFd_ = -1;
    QSocketNotifier* endNotifier_ = nullptr;
    std::vector<EndRelay*> relays_;
    std::unique_ptr<RealTimeOutput> realTime_;
    std::unique_ptr<ManualOutput> manual_;
};

// Opens the audio output and starts loading the sound font on worker threads; the program
// calls it at start-up, once it knows it is the copy that runs. A song played before it does
// both itself.
void startAudio();

} // namespace media
