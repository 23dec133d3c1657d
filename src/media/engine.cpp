#include "engine.h"

#include "audio/manualoutput.h"
#include "audio/realtimeoutput.h"
#include "platform/clock/manualclock.h"
#include "platform/midiout/midiout.h"
#include "players/endrelay.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace media {

namespace {
// The program's end waits no longer than this for the sound server to let the device go.
constexpr auto closeLimit = std::chrono::milliseconds(500);
// A song's start waits no longer than this for one more try to open the audio output.
constexpr auto openLimit = std::chrono::seconds(2);
} // namespace

Engine& Engine::instance() {
    static Engine* engine = new Engine;
    return *engine;
}

Engine::Engine() : mixer_(synth_) {
    // The remembered volume is read here, not on the output thread.
    midiout::currentVolume();
}

void Engine::startOutput() {
    if (closed_ || realTime_ || manual_)
        return;
    platform::Clock& clock = platform::Clock::instance();
    if (clock.isManual()) {
        // The renders run on this thread: ends are delivered as they happen.
        mixer_.setEndSignal([](void* self) { static_cast<Engine*>(self)->deliverEnds(); }, this);
        manual_ =
            std::make_unique<ManualOutput>(mixer_, static_cast<platform::ManualClock&>(clock));
    } else {
        // The output thread only writes to an event counter, which wakes this thread.
        endFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (endFd_ >= 0) {
            endNotifier_ = new QSocketNotifier(endFd_, QSocketNotifier::Read);
            QObject::connect(endNotifier_, &QSocketNotifier::activated, [this] {
                eventfd_t count = 0;
                eventfd_read(endFd_, &count);
                deliverEnds();
            });
            mixer_.setEndSignal(&Engine::endSignalled, this);
        }
        realTime_ = std::make_unique<RealTimeOutput>(mixer_);
        // A volume change scales what the output holds queued.
        midiout::setVolumeListener([] { Engine::instance().wakeOutput(false); });
    }
    mixer_.setRendered(true);
}

bool Engine::readyToPlay() {
    startOutput();
    return !realTime_ || realTime_->available(openLimit);
}

void Engine::endSignalled(void* self) {
    eventfd_write(static_cast<Engine*>(self)->endFd_, 1);
}

void Engine::deliverEnds() {
    const std::vector<EndRelay*> relays = relays_;
    for (EndRelay* relay : relays)
        relay->check();
}

void Engine::watchEnds(EndRelay* relay) {
    relays_.push_back(relay);
}

void Engine::unwatchEnds(EndRelay* relay) {
    std::erase(relays_, relay);
}

void Engine::closeOutput() {
    closed_ = true;
    if (realTime_ && !realTime_->shutdown(closeLimit)) {
        // The sound server holds the device: leave it to the end of the process.
        (void)realTime_.release();
    }
    realTime_.reset();
    manual_.reset();
    synth_.stopLoading();
}

void Engine::wakeOutput(bool dropQueued) {
    if (realTime_)
        realTime_->wake(dropQueued);
}

int Engine::latencyFrames() const {
    return realTime_ ? realTime_->latencyFrames() : 0;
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
