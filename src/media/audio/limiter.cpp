#include "limiter.h"

#include "audioformat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {

namespace {

// The gain comes back up with this time constant once the peaks have passed.
constexpr double releaseSeconds = 0.25;
// A gain this close to the one it rises to has arrived.
constexpr double arrived = 1e-5;

double sinc(double x) {
    if (x == 0.0)
        return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

} // namespace

Limiter::Limiter() {
    // Lanczos interpolation over the four samples each side of the gap.
    for (int p = 0; p < phases; ++p) {
        const double at = (p + 1) / 4.0;
        double sum = 0.0;
        std::array<double, taps> h{};
        for (int j = 0; j < taps; ++j) {
            const double x = (j - halfTaps + 1) - at;
            h[j] = sinc(x) * sinc(x / halfTaps);
            sum += h[j];
        }
        float absolute = 0.0f;
        for (int j = 0; j < taps; ++j) {
            kernel_[p][j] = static_cast<float>(h[j] / sum);
            absolute += std::abs(kernel_[p][j]);
        }
        overshoot_ = std::max(overshoot_, absolute);
    }
    releaseRate_ = 1.0 - std::exp(-1.0 / (releaseSeconds * SampleRate));
    reset();
}

void Limiter::reset() {
    history_.fill(0.0f);
    needed_.fill(1.0f);
    releasedRing_.fill(1.0);
    held_ = 1.0f;
    heldAge_ = 0;
    released_ = 1.0;
    smoothSum_ = attackFrames;
    ringAt_ = 0;
    quietBefore_ = true;
}

bool Limiter::atRest() const {
    return held_ == 1.0f && released_ == 1.0 && smoothSum_ == attackFrames;
}

float Limiter::neededGain() const {
    // The frame under test stands halfTaps frames back; its window reaches the newest frame.
    const std::uint32_t newest = written_ - 1;
    float peak = 0.0f;
    for (int channel = 0; channel < 2; ++channel) {
        std::array<float, taps> x;
        for (int j = 0; j < taps; ++j) {
            const std::uint32_t at = (newest - (taps - 1) + j) % historyFrames;
            x[j] = history_[2 * at + channel];
        }
        peak = std::max(peak, std::abs(x[halfTaps - 1]));
        for (const auto& h : kernel_) {
            float v = 0.0f;
            for (int j = 0; j < taps; ++j)
                v += h[j] * x[j];
            peak = std::max(peak, std::abs(v));
        }
    }
    return peak > ceiling ? ceiling / peak : 1.0f;
}

void Limiter::step(float* frame) {
    const std::uint32_t in = written_ % historyFrames;
    history_[2 * in] = frame[0];
    history_[2 * in + 1] = frame[1];
    ++written_;

    // The lowest gain needed within the look-ahead.
    const float needed = neededGain();
    needed_[ringAt_] = needed;
    if (needed <= held_) {
        held_ = needed;
        heldAge_ = 0;
    } else if (++heldAge_ >= attackFrames) {
        held_ = 1.0f;
        for (int age = 0; age < attackFrames; ++age) {
            const float g = needed_[(ringAt_ - age + attackFrames) % attackFrames];
            if (g < held_) {
                held_ = g;
                heldAge_ = age;
            }
        }
    }
    // Down at once, up slowly.
    if (held_ < released_ || held_ - released_ < arrived)
        released_ = held_;
    else
        released_ += (held_ - released_) * releaseRate_;
    // Averaged over the look-ahead, the fall is smooth and complete when the peak comes out.
    smoothSum_ += released_ - releasedRing_[ringAt_];
    releasedRing_[ringAt_] = released_;
    if (++ringAt_ == attackFrames) {
        ringAt_ = 0;
        smoothSum_ = 0.0;
        for (double g : releasedRing_)
            smoothSum_ += g;
    }
    const float g = gain();
    const std::uint32_t out = (written_ - 1 - delayFrames) % historyFrames;
    frame[0] = history_[2 * out] * g;
    frame[1] = history_[2 * out + 1] * g;
}

void Limiter::process(float* interleaved, int frames) {
    float largest = 0.0f;
    for (int i = 0; i < 2 * frames; ++i)
        largest = std::max(largest, std::abs(interleaved[i]));
    const bool quiet = largest * overshoot_ < ceiling;
    if (quiet && quietBefore_ && atRest()) {
        // Nothing near the ceiling: only the delay.
        for (int i = 0; i < frames; ++i) {
            float* frame = interleaved + 2 * i;
            const std::uint32_t in = written_ % historyFrames;
            history_[2 * in] = frame[0];
            history_[2 * in + 1] = frame[1];
            const std::uint32_t out = (written_ - delayFrames) % historyFrames;
            frame[0] = history_[2 * out];
            frame[1] = history_[2 * out + 1];
            ++written_;
        }
        ringAt_ = (ringAt_ + frames) % attackFrames;
        heldAge_ = 0;
        return;
    }
    for (int i = 0; i < frames; ++i)
        step(interleaved + 2 * i);
    quietBefore_ = quiet;
}

} // namespace media
