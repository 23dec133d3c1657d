#pragma once
// The output under the manual clock: no device. Each stretch of time the clock moves renders
// exactly that much audio, so that songs run in no time and the same way every run; what is
// rendered can be kept for inspection.

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace platform {
class ManualClock;
}

namespace media {

class Mixer;

class ManualOutput {
public:
    ManualOutput(Mixer& mixer, platform::ManualClock& clock);
    ~ManualOutput();
    ManualOutput(const ManualOutput&) = delete;
    ManualOutput& operator=(const ManualOutput&) = delete;

    // Keeps every frame rendered from now on (interleaved stereo).
    void startCapture();
    std::vector<float> takeCapture();
    // Makes the clock stop once `frames` more have been rendered, so that an end falling
    // there is reported at once.
    void wakeAfter(std::int64_t frames);

private:
    void renderUntil(qint64 toMs);

    Mixer& mixer_;
    platform::ManualClock& clock_;
    int listener_ = 0;
    std::int64_t rendered_ = 0;
    bool capturing_ = false;
    std::vector<float> captured_;
    std::vector<float> buffer_;
};

} // namespace media
