#pragma once
// The one format of the mixer and the output: interleaved stereo floats at 44.1 kHz.

#include <cstdint>

namespace media {

inline constexpr int SampleRate = 44100;

inline std::int64_t framesOfUs(std::int64_t us) {
    return (us * SampleRate + 500000) / 1000000;
}
// Rounded up, so that a position set in milliseconds reads back unchanged.
inline std::int64_t framesOfMs(std::int64_t ms) {
    return ms >= 0 ? (ms * SampleRate + 999) / 1000 : ms * SampleRate / 1000;
}
inline std::int32_t msOfFrames(std::int64_t frames) {
    return static_cast<std::int32_t>(frames * 1000 / SampleRate);
}

} // namespace media
