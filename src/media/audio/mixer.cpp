#include "mixer.h"

#include "platform/midiout/midiout.h"
#include "source.h"
#include "synth/synthesizer.h"

#include <algorithm>

namespace media {

Mixer::Mixer(Synthesizer& synth) : synth_(synth), synthBuffer_(2 * blockFrames) {}

Mixer::~Mixer() = default;

bool Mixer::add(std::shared_ptr<Source> source) {
    collect();
    for (int i = 0; i < maxSources; ++i) {
        Slot& slot = slots_[i];
        if (owned_[i] || slot.leaving.load())
            continue;
        slot.endSeen = source->endedRun();
        slot.source.store(source.get(), std::memory_order_release);
        owned_[i] = std::move(source);
        return true;
    }
    return false;
}

void Mixer::remove(const Source* source) {
    for (int i = 0; i < maxSources; ++i) {
        if (owned_[i].get() != source)
            continue;
        Slot& slot = slots_[i];
        if (rendered_) {
            slot.leaving.store(true, std::memory_order_release);
        } else {
            slot.source.store(nullptr, std::memory_order_release);
            owned_[i].reset();
        }
    }
    collect();
}

void Mixer::collect() {
    for (int i = 0; i < maxSources; ++i) {
        Slot& slot = slots_[i];
        if (!slot.left.load(std::memory_order_acquire))
            continue;
        owned_[i].reset();
        slot.left.store(false);
        slot.leaving.store(false);
    }
}

bool Mixer::idle() const {
    if (!synth_.quiet())
        return false;
    for (int i = 0; i < maxSources; ++i) {
        const Source* s = owned_[i].get();
        if (s && (s->playing() || s->requestPending() || slots_[i].leaving.load()))
            return false;
    }
    return true;
}

bool Mixer::waitsForSynthesizer() const {
    return std::any_of(owned_.begin(), owned_.end(),
                       [](const auto& s) { return s && s->waitsForSynthesizer(); });
}

void Mixer::setEndSignal(void (*onEnd)(void*), void* context) {
    onEnd_ = onEnd;
    endContext_ = context;
}

void Mixer::render(float* out, int frames) {
    // Requests first: a "Play" takes effect at the start of the period.
    bool began = false;
    for (Slot& slot : slots_) {
        Source* source = slot.source.load(std::memory_order_acquire);
        if (!source)
            continue;
        began = source->applyRequest() || began;
        if (slot.leaving.load(std::memory_order_acquire)) {
            slot.source.store(nullptr, std::memory_order_relaxed);
            slot.left.store(true, std::memory_order_release);
        } else if (blocking_.load(std::memory_order_relaxed)) {
            source->waitForData(frames);
        }
    }
    int budget = std::max(minEventBudget, eventsPerFrame * frames);
    float* block = out;
    for (int left = frames; left > 0;) {
        const int n = std::min(left, blockFrames);
        renderBlock(block, n, budget);
        block += 2 * n;
        left -= n;
    }
    // Events due right at the end of the stretch (a song's last one) go now, so that an end
    // is seen as soon as it has been played.
    bool ended = false;
    running_ = false;
    for (Slot& slot : slots_) {
        Source* source = slot.source.load(std::memory_order_relaxed);
        if (!source)
            continue;
        running_ = running_ || source->running();
        source->sendDueEvents(budget);
        const std::uint32_t end = source->endedRun();
        if (end != slot.endSeen) {
            slot.endSeen = end;
            ended = true;
        }
    }
    if (began)
        starts_.fetch_add(1, std::memory_order_relaxed);
    periods_.fetch_add(1, std::memory_order_relaxed);
    if (ended && onEnd_)
        onEnd_(endContext_);
}

void Mixer::renderBlock(float* out, int frames, int& budget) {
    const std::uint32_t word = midiout::currentVolume();
    const float left = static_cast<float>(word & 0xFFFF) / 65535.0f;
    const float right = static_cast<float>(word >> 16) / 65535.0f;

    bool sound = false;
    int done = 0;
    while (done < frames) {
        std::int64_t n = frames - done;
        for (Slot& slot : slots_) {
            if (Source* source = slot.source.load(std::memory_order_relaxed))
                source->sendDueEvents(budget);
        }
        for (Slot& slot : slots_) {
            if (const Source* source = slot.source.load(std::memory_order_relaxed))
                n = std::min(n, source->framesToNextEvent(n));
        }
        const int chunk = static_cast<int>(std::max<std::int64_t>(n, 1));
        float* mixed = out + 2 * done;
        const float* synthOut = synthBuffer_.data();
        if (synth_.render(synthBuffer_.data(), chunk)) {
            limiter_.process(synthBuffer_.data(), chunk);
            for (int i = 0; i < chunk; ++i) {
                mixed[2 * i] = synthOut[2 * i] * left;
                mixed[2 * i + 1] = synthOut[2 * i + 1] * right;
            }
            sound = true;
        } else {
            // Quiet for seconds: what the limiter still holds is silence.
            limiter_.reset();
            std::fill(mixed, mixed + 2 * chunk, 0.0f);
        }
        for (Slot& slot : slots_) {
            if (Source* source = slot.source.load(std::memory_order_relaxed)) {
                sound = sound || source->playing();
                source->advance(mixed, chunk);
            }
        }
        done += chunk;
    }
    if (sound) {
        // Only wave audio mixed with the synthesizer can go over full scale.
        for (int i = 0; i < 2 * frames; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace media
