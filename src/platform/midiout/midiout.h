#pragma once
// The MIDI output functions. There is one device, the built-in synthesizer. Its volume word
// holds the right channel's level in the high 16 bits and the left channel's in the low 16
// bits (0 silent .. 0xFFFF full); it scales the synthesizer's output in the mixer and, like a
// system mixer setting, outlives the run ($XDG_STATE_HOME/cantivo/midi-volume).

#include <QString>

#include <cstdint>

namespace midiout {

inline constexpr int NoError = 0;
inline constexpr int BadDeviceId = 2;

struct MIDIOUTCAPS {
    QString szPname;
};

int midiOutGetNumDevs();
int midiOutGetDevCapsA(int deviceId, MIDIOUTCAPS& caps);
int midiOutGetVolume(int deviceId, std::uint32_t& volume);
int midiOutSetVolume(int deviceId, std::uint32_t volume);

// Writes the volume word for the next run; the program calls it at exit.
void saveVolume();

// The volume word as the mixer reads it, from any thread without waiting.
std::uint32_t currentVolume();

// User-interface thread: `listener` is called after each change of the volume word.
void setVolumeListener(void (*listener)());

// Where the volume word is kept between runs.
QString volumeFilePath();

} // namespace midiout
