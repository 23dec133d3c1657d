// The limiter on the synthesizer's output: what stays below its ceiling passes unchanged (only
// delayed), what goes over it is brought down smoothly ahead of the peak, peaks between the
// samples included, and the gain comes back once the loud part has passed.

#include "audio/audioformat.h"
#include "audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using media::Limiter;

// Interleaved stereo: left(frame), right(frame).
std::vector<float> signal(int frames, const std::function<float(int)>& left,
                          const std::function<float(int)>& right) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        out[2 * i] = left(i);
        out[2 * i + 1] = right(i);
    }
    return out;
}

std::function<float(int)> sine(double amplitude, double hz, double phase = 0.0) {
    return [=](int i) {
        return static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * hz * i / media::SampleRate + phase));
    };
}

// Through the limiter in blocks of varying sizes, as the mixer cuts them at events.
std::vector<float> limited(std::vector<float> audio) {
    Limiter limiter;
    const int sizes[] = {1, 64, 7, 256, 1024, 33};
    const int frames = static_cast<int>(audio.size() / 2);
    for (int at = 0, k = 0; at < frames; ++k) {
        const int n = std::min(sizes[k % 6], frames - at);
        limiter.process(audio.data() + 2 * at, n);
        at += n;
    }
    return audio;
}

float peak(const std::vector<float>& audio, std::size_t fromFrame = 0) {
    float p = 0.0f;
    for (std::size_t i = 2 * fromFrame; i < audio.size(); ++i)
        p = std::max(p, std::abs(audio[i]));
    return p;
}

// The highest level between the samples of one channel, by a long windowed-sinc
// reconstruction at sixteen points per sample.
double truePeak(const std::vector<float>& audio, int channel) {
    constexpr int half = 32, points = 16;
    static const std::vector<double> kernel = [] {
        std::vector<double> k(points * 2 * half);
        for (int p = 0; p < points; ++p) {
            for (int j = 0; j < 2 * half; ++j) {
                const double x = p / double(points) + half - 1 - j;
                const double sinc =
                    x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                k[p * 2 * half + j] = sinc * (0.5 + 0.5 * std::cos(std::numbers::pi * x / half));
            }
        }
        return k;
    }();
    const int frames = static_cast<int>(audio.size() / 2);
    double peak = 0.0;
    for (int n = half; n + half < frames; ++n) {
        for (int p = 0; p < points; ++p) {
            double v = 0.0;
            for (int j = 0; j < 2 * half; ++j)
                v += audio[2 * (n - half + 1 + j) + channel] * kernel[p * 2 * half + j];
            peak = std::max(peak, std::abs(v));
        }
    }
    return peak;
}

TEST(Limiter, BelowTheCeilingTheOutputIsTheInputDelayed) {
    struct Case {
        const char* what;
        std::function<float(int)> left, right;
    };
    const Case cases[] = {
        {"silence", [](int) { return 0.0f; }, [](int) { return 0.0f; }},
        {"quiet sines", sine(0.3, 440), sine(0.2, 3000)},
        {"just below the ceiling, a low note", sine(0.88, 55), sine(0.88, 55, 1.0)},
        {"noise at half scale",
         [](int i) { return static_cast<float>(((i * 7919) % 1000) / 1000.0 - 0.5); },
         [](int i) { return static_cast<float>(((i * 104729) % 1000) / 1000.0 - 0.5); }},
    };
    for (const Case& c : cases) {
        const std::vector<float> in = signal(20000, c.left, c.right);
        const std::vector<float> out = limited(in);
        for (std::size_t i = 0; i < 2 * Limiter::delayFrames; ++i)
            ASSERT_EQ(out[i], 0.0f) << c.what << ": the delay holds silence at first";
        for (std::size_t i = 2 * Limiter::delayFrames; i < in.size(); ++i)
            ASSERT_EQ(out[i], in[i - 2 * Limiter::delayFrames])
                << c.what << ", sample " << i << ": changed although below the ceiling";
    }
}

TEST(Limiter, LoudSoundStaysBelowTheCeilingBetweenTheSamplesToo) {
    struct Case {
        const char* what;
        std::function<float(int)> left, right;
    };
    const Case cases[] = {
        {"a sine 12 dB over full scale", sine(4.0, 1000), sine(4.0, 1000)},
        // Samples at 45 degrees of a quarter of the sampling rate: every sample reads 0.71 of
        // the wave's true height, which is above full scale.
        {"a peak between the samples", sine(1.3, media::SampleRate / 4.0, std::numbers::pi / 4),
         sine(0.1, 200)},
        {"a square wave over full scale", [](int i) { return (i / 50) % 2 ? 1.8f : -1.8f; },
         sine(0.5, 300)},
        {"loud chords struck again and again",
         [](int i) {
             const float env = (i % 11025) < 3000 ? 2.5f : 0.3f;
             return env * static_cast<float>(std::sin(i * 0.031) + std::sin(i * 0.047) +
                                             std::sin(i * 0.0625));
         },
         sine(1.5, 110)},
    };
    for (const Case& c : cases) {
        const std::vector<float> out = limited(signal(44100, c.left, c.right));
        EXPECT_LE(peak(out), Limiter::ceiling) << c.what;
        // The limiter's own interpolation is short: between the samples it may miss its
        // ceiling by a little, never by the decibel to full scale.
        const double between = truePeak(out, 0);
        EXPECT_LT(between, 1.0) << c.what;
        EXPECT_GT(between, 0.9 * Limiter::ceiling) << c.what << ": limited too far";
    }
}

TEST(Limiter, GainFallsSmoothlyBeforeAPeakAndComesBackAfterIt) {
    // A steady level, then a step to four times over the ceiling for a tenth of a second,
    // then the steady level again.
    constexpr int stepAt = 10000, stepEnd = stepAt + 4410;
    const auto level = [](int i) { return i >= stepAt && i < stepEnd ? 3.6f : 0.5f; };
    const std::vector<float> in = signal(5 * media::SampleRate, level, level);
    const std::vector<float> out = limited(in);
    const auto gainAt = [&](int inFrame) {
        return out[2 * (inFrame + Limiter::delayFrames)] / in[2 * inFrame];
    };
    EXPECT_LE(peak(out), Limiter::ceiling);
    EXPECT_FLOAT_EQ(gainAt(stepAt - 100), 1.0f);
    EXPECT_LT(gainAt(stepAt - 1), 0.5f) << "the gain did not fall ahead of the peak";
    // A step rings between the samples: the gain goes a little lower than the samples need.
    EXPECT_LE(gainAt(stepAt), Limiter::ceiling / 3.6f);
    EXPECT_GT(gainAt(stepAt), 0.85f * Limiter::ceiling / 3.6f);
    float steepest = 0.0f;
    for (int i = stepAt - 100; i < stepAt; ++i)
        steepest = std::max(steepest, gainAt(i) - gainAt(i + 1));
    EXPECT_LT(steepest, 0.05f) << "the gain fell in a jump";
    // Slowly back: still well down 50 ms after the peak, rising all the way, and in three
    // seconds at full gain again.
    EXPECT_LT(gainAt(stepEnd + 2205), 0.6f);
    for (int i = stepEnd; i + 1 < stepEnd + 3 * media::SampleRate; ++i)
        ASSERT_LE(gainAt(i), gainAt(i + 1) + 1e-6f) << "the gain fell again at frame " << i;
    const int back = stepEnd + 3 * media::SampleRate;
    for (int i = back; i + Limiter::delayFrames < 5 * media::SampleRate; ++i)
        ASSERT_EQ(out[2 * (i + Limiter::delayFrames)], in[2 * i]) << "frame " << i;
}

TEST(Limiter, BothChannelsShareOneGain) {
    const std::vector<float> in = signal(44100, sine(3.0, 220), sine(0.3, 220));
    const std::vector<float> out = limited(in);
    for (std::size_t f = 2000; f < 44100; f += 97) {
        const float l = out[2 * f], r = out[2 * f + 1];
        if (std::abs(r) > 0.01f) {
            ASSERT_NEAR(l / r, 10.0f, 1e-3f) << "frame " << f << ": the balance moved";
        }
    }
}

TEST(Limiter, ResetForgetsTheSoundAndTheGain) {
    Limiter limiter;
    std::vector<float> loud = signal(4410, sine(5.0, 100), sine(5.0, 100));
    limiter.process(loud.data(), 4410);
    ASSERT_LT(limiter.gain(), 0.5f);
    limiter.reset();
    EXPECT_EQ(limiter.gain(), 1.0f);
    std::vector<float> quiet = signal(100, sine(0.2, 100), sine(0.2, 100));
    const std::vector<float> in = quiet;
    limiter.process(quiet.data(), 100);
    for (int i = 0; i < 2 * Limiter::delayFrames; ++i)
        ASSERT_EQ(quiet[i], 0.0f);
    for (std::size_t i = 2 * Limiter::delayFrames; i < quiet.size(); ++i)
        ASSERT_EQ(quiet[i], in[i - 2 * Limiter::delayFrames]);
}

} // namespace
