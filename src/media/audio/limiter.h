#pragma once
// Keeps the synthesizer's output below full scale without clipping it: a look-ahead peak
// limiter on interleaved stereo, both channels at one gain so that the balance holds. It looks
// at the peaks between the samples too (four times oversampled), and lowers the gain smoothly
// over the look-ahead before a peak arrives, then lets it rise again slowly. Below the ceiling
// it changes nothing: the output is the input, delayed by `delayFrames`.
//
// One thread at a time; it never allocates.

#include <array>
#include <cstdint>

namespace media {

class Limiter {
public:
    // The highest level the output reaches, peaks between samples included: -1 dBFS.
    static constexpr float ceiling = 0.891251f;
    // How long the output trails the input.
    static constexpr int delayFrames = 32;

    Limiter();

    // Limits `frames` interleaved stereo frames in place.
    void process(float* interleaved, int frames);
    // Forgets the sound it holds: silence in the delay, the gain back at full.
    void reset();
    // The gain in force, for inspection: 1 while nothing is limited.
    float gain() const { return static_cast<float>(smoothSum_ / attackFrames); }

private:
    // Taps of the interpolation between samples, each side of the gap.
    static constexpr int halfTaps = 4;
    static constexpr int taps = 2 * halfTaps;
    static constexpr int phases = 3; // at a quarter, a half and three quarters
    // The gain falls over this many frames before a peak: the look-ahead.
    static constexpr int attackFrames = delayFrames - halfTaps + 1;
    static constexpr int historyFrames = 64; // a power of two, above delayFrames + taps
    static_assert(historyFrames > delayFrames + taps);

    // The gain that keeps the frame that came in `halfTaps` frames ago below the ceiling.
    float neededGain() const;
    void step(float* frame);
    bool atRest() const;

    std::array<std::array<float, taps>, phases> kernel_{};
    // The largest factor by which interpolation can exceed the samples around it.
    float overshoot_ = 1.0f;
    double releaseRate_ = 0.0;

    std::array<float, 2 * historyFrames> history_{};
    std::uint32_t written_ = 0;
    // The needed gains of the last attackFrames frames, and the lowest of them with its age.
    std::array<float, attackFrames> needed_{};
    float held_ = 1.0f;
    int heldAge_ = 0;
    // The released gain, and the last attackFrames of it summed for the smooth fall.
    // In double: a slow rise takes steps too small for a float near 1.
    double released_ = 1.0;
    std::array<double, attackFrames> releasedRing_{};
    double smoothSum_ = attackFrames;
    int ringAt_ = 0;
    // The frames before this block were far below the ceiling.
    bool quietBefore_ = true;
};

} // namespace media
