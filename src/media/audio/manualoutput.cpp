#include "manualoutput.h"

#include "audioformat.h"
#include "mixer.h"
#include "platform/clock/manualclock.h"
#include "synth/synthesizer.h"

#include <algorithm>

namespace media {

namespace {
constexpr int chunkFrames = 4096;
}

ManualOutput::ManualOutput(Mixer& mixer, platform::ManualClock& clock)
    : mixer_(mixer), clock_(clock), rendered_(framesOfMs(clock.nowMs())), buffer_(2 * chunkFrames) {
    listener_ = clock_.addAdvanceListener([this](qint64, qint64 to) { renderUntil(to); });
    mixer_.setBlocking(true);
}

ManualOutput::~ManualOutput() {
    clock_.removeAdvanceListener(listener_);
    mixer_.setBlocking(false);
}

void ManualOutput::startCapture() {
    captured_.clear();
    capturing_ = true;
}

std::vector<float> ManualOutput::takeCapture() {
    capturing_ = false;
    return std::move(captured_);
}

void ManualOutput::wakeAfter(std::int64_t frames) {
    // At least a millisecond on, so that the clock renders the stretch (a song of no length
    // ends in its first frames).
    const qint64 ms = (std::max<std::int64_t>(frames, 0) * 1000 + SampleRate - 1) / SampleRate;
    clock_.schedule(clock_.nowMs() + std::max<qint64>(ms, 1), [] {});
}

void ManualOutput::renderUntil(qint64 toMs) {
    const std::int64_t target = framesOfMs(toMs);
    const bool idle = mixer_.idle();
    // A song started while the sound font loads waits for it; here that wait takes no time.
    if (mixer_.waitsForSynthesizer())
        mixer_.synthesizer().waitUntilReady();
    if (idle && !capturing_) {
        rendered_ = target;
        return;
    }
    while (rendered_ < target) {
        const int n = static_cast<int>(std::min<std::int64_t>(target - rendered_, chunkFrames));
        mixer_.render(buffer_.data(), n);
        if (capturing_)
            captured_.insert(captured_.end(), buffer_.begin(), buffer_.begin() + 2 * n);
        rendered_ += n;
    }
}

} // namespace media
