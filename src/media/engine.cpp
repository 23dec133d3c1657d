#include "engine.h"

#include "audio/manualoutput.h"
#include "audio/sdloutput.h"
#include "platform/clock/manualclock.h"
#include "platform/midiout/midiout.h"

namespace media {

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

Engine::Engine() : mixer_(synth_) {
    // The remembered volume is read here, not on the output thread.
    midiout::currentVolume();
}

Engine::~Engine() {
    closeOutput();
}

void Engine::startOutput() {
    if (closed_ || sdl_ || manual_)
        return;
    platform::Clock& clock = platform::Clock::instance();
    if (clock.isManual())
        manual_ =
            std::make_unique<ManualOutput>(mixer_, static_cast<platform::ManualClock&>(clock));
    else
        sdl_ = std::make_unique<SdlOutput>(mixer_);
}

void Engine::closeOutput() {
    closed_ = true;
    sdl_.reset();
    manual_.reset();
}

int Engine::latencyFrames() const {
    return sdl_ ? sdl_->latencyFrames() : 0;
}

void Engine::wakeAfter(std::int64_t frames) {
    if (manual_)
        manual_->wakeAfter(frames);
}

void Engine::startCapture() {
    startOutput();
    if (manual_)
        manual_->startCapture();
}

std::vector<float> Engine::takeCapture() {
    return manual_ ? manual_->takeCapture() : std::vector<float>{};
}

void startAudio() {
    Engine& engine = Engine::instance();
    engine.startOutput();
    engine.synthesizer().startLoading();
}

} // namespace media
