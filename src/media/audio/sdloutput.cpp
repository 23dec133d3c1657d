/*
 * Opens an SDL device in the constructor, lets SDL's audio thread pull frames from the mixer
 * through callback(), and closes the device in the destructor. If the first attempt fails, the
 * dummy driver is tried, so device_ stays 0 only when both fail.
 */
#include "sdloutput.h"

#include "audioformat.h"
#include "mixer.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace media {

SdlOutput::SdlOutput(Mixer& mixer) : mixer_(mixer) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Cantivo");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Cantivo");
    device_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? openDevice() : 0;
    if (device_ == 0) {
        // Copied at once: the SDL calls below may overwrite the text that SDL_GetError() points
        // to.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            device_ = openDevice();
        std::fprintf(stderr, "cantivo: no audio device could be opened (%s); playing silently\n",
                     why.c_str());
    }
    // SDL opens devices paused, so callback() first runs after this, with latency_ already set.
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
}

SdlOutput::~SdlOutput() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SDL_AudioDeviceID SdlOutput::openDevice() {
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device wants.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id != 0)
        latency_ = have.samples;
    return id;
}

// One stereo frame is two floats, 8 bytes: a request for 8192 bytes renders 1024 frames.
void SdlOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlOutput*>(self);
    output->mixer_.render(reinterpret_cast<float*>(stream),
                          bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace media
