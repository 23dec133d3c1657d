#pragma once
// Something the mixer plays: a MIDI song driving the synthesizer, or a wave file with audio
// of its own. Every call comes from the mixer with its lock held.

#include <cstdint>

namespace media {

class Source {
public:
    virtual ~Source() = default;

    // Sends the MIDI events due at the current frame to the synthesizer.
    virtual void sendDueEvents() {}
    // Frames until the next MIDI event (at least 1), or `limit` when none falls within it.
    virtual std::int64_t framesToNextEvent(std::int64_t limit) const { return limit; }
    // Moves on by `frames`, adding any audio of its own to `out` (interleaved stereo).
    virtual void advance(float* out, int frames) = 0;
    // Playing: it has something to render.
    virtual bool active() const = 0;
    // True while it waits for the synthesizer's sound font to play on.
    virtual bool waitsForSynthesizer() const { return false; }
};

} // namespace media
