/*
 * Mixes the synthesizer with the sources' wave audio, and passes sources between two threads
 * through a fixed table of slots. The controlling side keeps the shared_ptr in owned_ and
 * publishes the raw pointer in the slot of the same index, which is all the rendering side uses.
 * Removal takes three steps: remove() sets leaving, render() clears the pointer and sets left, and
 * collect() frees the source and reopens the slot.
 */
#include "mixer.h"

#include "platform/midiout/midiout.h"
#include "source.h"
#include "synth/synthesizer.h"

#include <algorithm>

namespace media {

Mixer::Mixer(Synthesizer& synth)
    : synth_(synth), synthPart_(2 * blockFrames), wavePart_(2 * blockFrames) {}

Mixer::~Mixer() = default;

bool Mixer::add(std::shared_ptr<Source> source) {
    collect();
    for (int i = 0; i < maxSources; ++i) {
        Slot& slot = slots_[i];
        if (owned_[i] || slot.leaving.load())
            continue;
        // Stored before the pointer is released to the output thread, so that runs which ended
        // earlier are not reported as new.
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
        // With a renderer at work the source may be in use this moment, so it is only marked;
        // otherwise it can go at once.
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
        // The acquire pairs with the release in render(): the output thread's last use of the
        // source comes before the reset.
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
        // A source still leaving counts as work, since only another render() can let go of it.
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

// The part buffers hold blockFrames each, so 2500 frames go as 1024, 1024 and 452, each counted as
// a period and with the volume read afresh.
void Mixer::render(float* out, int frames) {
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, blockFrames);
        render(synthPart_.data(), wavePart_.data(), n);
        compose(out + 2 * done, synthPart_.data(), wavePart_.data(), n, midiout::currentVolume());
        done += n;
    }
}

void Mixer::compose(float* out, const float* synthPart, const float* wavePart, int frames,
                    std::uint32_t volume) {
    // The low 16 bits are left, the high 16 right: 0x8000FFFF gives 1.0 left and about 0.5 right.
    const float left = static_cast<float>(volume & 0xFFFF) / 65535.0f;
    const float right = static_cast<float>(volume >> 16) / 65535.0f;
    // Only wave audio mixed with the synthesizer can go over full scale.
    for (int i = 0; i < frames; ++i) {
        out[2 * i] = std::clamp(synthPart[2 * i] * left + wavePart[2 * i], -1.0f, 1.0f);
        out[2 * i + 1] =
            std::clamp(synthPart[2 * i + 1] * right + wavePart[2 * i + 1], -1.0f, 1.0f);
    }
}

void Mixer::render(float* synthPart, float* wavePart, int frames) {
    // Requests first: a "Play" takes effect at the start of the period.
    bool began = false;
    for (Slot& slot : slots_) {
        Source* source = slot.source.load(std::memory_order_acquire);
        if (!source)
            continue;
        // applyRequest() stands first so that it runs for each source, even once began is true.
        began = source->applyRequest() || began;
        if (slot.leaving.load(std::memory_order_acquire)) {
            slot.source.store(nullptr, std::memory_order_relaxed);
            // Set after the pointer is cleared: from here on the controlling side may free the
            // source.
            slot.left.store(true, std::memory_order_release);
        } else if (blocking_.load(std::memory_order_relaxed)) {
            source->waitForData(frames);
        }
    }
    // One budget serves all sources for the whole period: 100 frames get the minimum of 512, 1024
    // frames get 2048.
    int budget = std::max(minEventBudget, eventsPerFrame * frames);
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, blockFrames);
        renderBlock(synthPart + 2 * done, wavePart + 2 * done, n, budget);
        done += n;
    }
    // Events due right at the end of the stretch (a song's last one) go now, so that an end
    // is seen as soon as it has been played.
    bool ended = false;
    running_ = false;
    waiting_ = false;
    for (Slot& slot : slots_) {
        Source* source = slot.source.load(std::memory_order_relaxed);
        if (!source)
            continue;
        // Read before the closing events go out, so a source that these bring to its end can still
        // count as running in this period.
        running_ = running_ || source->running();
        waiting_ = waiting_ || source->waitsForSynthesizer();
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
    if (ended)
        ends_.fetch_add(1, std::memory_order_relaxed);
    // Called last, with ends_ already raised, and once even if several sources ended in the
    // period.
    if (ended && onEnd_)
        onEnd_(endContext_);
}

// Sends what is due, then renders up to the nearest next event: with one 300 frames away, a block
// of 1024 goes as 300 and then at most 724.
void Mixer::renderBlock(float* synthPart, float* wavePart, int frames, int& budget) {
    std::fill(wavePart, wavePart + 2 * frames, 0.0f);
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
        // At least one frame, so that the loop moves on even when a source reports an event at
        // distance 0.
        const int chunk = static_cast<int>(std::max<std::int64_t>(n, 1));
        float* synthOut = synthPart + 2 * done;
        if (synth_.render(synthOut, chunk)) {
            limiter_.process(synthOut, chunk);
        } else {
            // Quiet for seconds: what the limiter still holds is silence.
            limiter_.reset();
            std::fill(synthOut, synthOut + 2 * chunk, 0.0f);
        }
        for (Slot& slot : slots_) {
            if (Source* source = slot.source.load(std::memory_order_relaxed))
                source->advance(wavePart + 2 * done, chunk);
        }
        done += chunk;
    }
}

} // namespace media
