#include "mixer.h"

#include "platform/midiout/midiout.h"
#include "source.h"
#include "synth/synthesizer.h"

#include <algorithm>

namespace media {

Mixer::Mixer(Synthesizer& synth) : synth_(synth), synthBuffer_(2 * blockFrames) {}

Mixer::~Mixer() = default;

void Mixer::add(std::shared_ptr<Source> source) {
    auto lock = hold();
    sources_.push_back(std::move(source));
}

void Mixer::remove(const Source* source) {
    std::shared_ptr<Source> last;
    {
        auto lock = hold();
        auto it = std::find_if(sources_.begin(), sources_.end(),
                               [source](const auto& s) { return s.get() == source; });
        if (it == sources_.end())
            return;
        last = std::move(*it);
        sources_.erase(it);
    }
    // `last` may free the source here, outside the lock.
}

bool Mixer::idle() const {
    return synth_.quiet() && std::none_of(sources_.begin(), sources_.end(),
                                          [](const auto& s) { return s->active(); });
}

bool Mixer::waitsForSynthesizer() const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [this](const auto& s) { return s->waitsForSynthesizer(); });
}

void Mixer::render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        const int n = std::min(frames, blockFrames);
        renderBlock(out, n);
        out += 2 * n;
        frames -= n;
    }
    // Events due right at the end of the stretch (a song's last one) go now, so that an end
    // is seen as soon as it has been played.
    for (const auto& source : sources_)
        source->sendDueEvents();
}

void Mixer::renderBlock(float* out, int frames) {
    const std::uint32_t word = midiout::currentVolume();
    const float left = static_cast<float>(word & 0xFFFF) / 65535.0f;
    const float right = static_cast<float>(word >> 16) / 65535.0f;

    bool sound = false;
    int done = 0;
    while (done < frames) {
        std::int64_t n = frames - done;
        for (const auto& source : sources_)
            source->sendDueEvents();
        for (const auto& source : sources_)
            n = std::min(n, source->framesToNextEvent(n));
        const int chunk = static_cast<int>(std::max<std::int64_t>(n, 1));
        float* mixed = out + 2 * done;
        const float* synthOut = synthBuffer_.data();
        if (synth_.render(synthBuffer_.data(), chunk)) {
            for (int i = 0; i < chunk; ++i) {
                mixed[2 * i] = synthOut[2 * i] * left;
                mixed[2 * i + 1] = synthOut[2 * i + 1] * right;
            }
            sound = true;
        } else {
            std::fill(mixed, mixed + 2 * chunk, 0.0f);
        }
        for (const auto& source : sources_) {
            sound = sound || source->active();
            source->advance(mixed, chunk);
        }
        done += chunk;
    }
    if (sound) {
        for (int i = 0; i < 2 * frames; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace media
