#pragma once
// The sound card, through SDL: one callback renders the mixer. When no device opens, SDL's
// silent driver keeps the same real-time pace.

#include <SDL_audio.h>

namespace media {

class Mixer;

class SdlOutput {
public:
    explicit SdlOutput(Mixer& mixer);
    ~SdlOutput();
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    // Frames between the mixer and the speaker, as far as SDL tells.
    int latencyFrames() const { return latency_; }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID openDevice();

    Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    int latency_ = 0;
};

} // namespace media
