#pragma once
// FluidSynth's sound font loader with file access of our own. FluidSynth reads a font's
// samples in one block (140 MB in FluidR3_GM) into memory it has just allocated; most of that
// read goes to the page faults that bring the new memory in, and those proceed in parallel.
// A large block is therefore read in slices on two threads at once, which takes about a
// quarter off the load of a large font, and on four once a song waits for the font. Everything
// else of the file is read as FluidSynth's own loader reads it. When our loader cannot load a
// font, FluidSynth's own loader tries it, and standard error says so.

#include <fluidsynth/types.h>

#include <atomic>
#include <cstdint>

namespace media {

// Puts the loader in front of the synthesizer's own. Returns false, leaving FluidSynth's own
// loader to load the fonts, when it cannot be made.
bool addSoundFontLoader(fluid_synth_t* synth, fluid_settings_t* settings);

// While it lives, a load on this thread stops reading once `stop` is set: the load fails at
// once, and FluidSynth's own loader does not try the font after it.
class SoundFontLoadStop {
public:
    explicit SoundFontLoadStop(const std::atomic<bool>& stop);
    ~SoundFontLoadStop();
    SoundFontLoadStop(const SoundFontLoadStop&) = delete;
    SoundFontLoadStop& operator=(const SoundFontLoadStop&) = delete;
};

// Whether the load on this thread has been stopped.
bool soundFontLoadStopped();

// The bytes that our loader has read from sound fonts in this process.
std::int64_t soundFontBytesRead();

// A song waits for the sound font: loads from now on read with more threads.
void hurrySoundFontLoads();

} // namespace media
