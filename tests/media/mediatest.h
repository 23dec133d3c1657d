#pragma once
// Helpers for the media tests: song files written by the test, and the small sound font.

#include "smfwriter/smfwriter.h"

#include <QString>

#include <vector>

namespace mediatest {

// A path in this test's own folder, removed when the test binary ends.
QString tempPath(const QString& name);
QString save(const smf::Writer& song, const QString& name);
QString saveBytes(const smf::Bytes& bytes, const QString& name);

// A 16-bit PCM wave file of a sine tone of `ms` milliseconds, its peaks at `amplitude` of
// 32767.
QString saveWave(const QString& name, int rate, int channels, int ms, double hz = 440.0,
                 double amplitude = 12000);

// An uncompressed video without sound: `frames` frames of 64 x 48 pixels at `fps`.
QString saveAvi(const QString& name, int frames, int fps);

// The small General MIDI font, unless CANTIVO_SOUNDFONT already names one; it loads fast.
void useSmallSoundFont();
inline const char* smallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
inline const char* largeSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Whether a PulseAudio server answers (`pactl info`).
bool soundServerRuns();

// Root-mean-square level of one channel (0 left, 1 right) of interleaved stereo frames
// [first, first + count).
double rms(const std::vector<float>& frames, int channel, std::size_t first, std::size_t count);
// The first frame whose sample on either channel exceeds `threshold`, or -1.
long long firstLoudFrame(const std::vector<float>& frames, float threshold);

} // namespace mediatest
