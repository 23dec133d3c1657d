#pragma once
// Decides which of the real-time renderers feeds the mixer: the sound card's callback or the
// output's own silent clock. Only the one that owns the gate renders, and never two at once;
// the other writes silence. Neither ever waits.

#include "mixer.h"

#include <algorithm>
#include <atomic>

namespace media {

class RenderGate {
public:
    enum class Owner { None, Device, SilentClock };

    explicit RenderGate(Mixer& mixer) : mixer_(mixer) {}

    void setOwner(Owner owner) { owner_.store(owner, std::memory_order_release); }
    Owner owner() const { return owner_.load(std::memory_order_acquire); }

    // Renders into `out` when `who` owns the gate; silence otherwise. Returns true if it
    // rendered.
    bool render(Owner who, float* out, int frames) {
        if (owner() != who || busy_.exchange(true, std::memory_order_acquire)) {
            std::fill(out, out + 2 * frames, 0.0f);
            return false;
        }
        mixer_.render(out, frames);
        busy_.store(false, std::memory_order_release);
        return true;
    }

    // The same, in the mixer's two parts.
    bool render(Owner who, float* synthPart, float* wavePart, int frames) {
        if (owner() != who || busy_.exchange(true, std::memory_order_acquire)) {
            std::fill(synthPart, synthPart + 2 * frames, 0.0f);
            std::fill(wavePart, wavePart + 2 * frames, 0.0f);
            return false;
        }
        mixer_.render(synthPart, wavePart, frames);
        busy_.store(false, std::memory_order_release);
        return true;
    }

    Mixer& mixer() { return mixer_; }

private:
    Mixer& mixer_;
    std::atomic<Owner> owner_{Owner::None};
    std::atomic<bool> busy_{false};
};

} // namespace media
