#include "pulseoutput.h"

#include "audioformat.h"
#include "mixer.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/stream.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace media {

namespace {

using Clock = std::chrono::steady_clock;

// What the server keeps queued: long enough for any hold-up of a busy machine's threads.
constexpr int queueFrames = SampleRate * 2 / 5;
// The server asks for more once a quarter of the queue has played.
constexpr int minRequestFrames = queueFrames / 4;
// A queue shorter than a request (a song that starts after silence) is filled in short
// blocks, so that the first of them is heard at once.
constexpr int fillBlockFrames = 8 * PulseOutput::periodFrames;
// While a song waits for the sound font, the queue of silence kept.
constexpr int waitBlockFrames = 2 * PulseOutput::periodFrames;
// After a run's end the stream waits this long at most for the next run to begin (a song
// that follows by itself), so that it follows without a gap; never so long that the queue
// runs short.
constexpr auto followWait = std::chrono::milliseconds(50);
constexpr auto followMargin = std::chrono::milliseconds(30);
// Between the server's requests the stream looks again at least this often.
constexpr int watchUs = 50'000;
constexpr std::size_t frameBytes = 2 * sizeof(float);
// Below half the least step of 16-bit audio: nothing to hear.
constexpr float inaudible = 1.0f / 65536.0f;

std::string contextError(pa_context* context) {
    return context ? pa_strerror(pa_context_errno(context)) : "out of memory";
}

} // namespace

PulseOutput::PulseOutput(Client& client) : client_(client) {}

std::unique_ptr<PulseOutput> PulseOutput::open(Client& client, std::chrono::milliseconds limit,
                                               const std::atomic<bool>& quit, std::string& why) {
    std::unique_ptr<PulseOutput> output(new PulseOutput(client));
    if (!output->connect(limit, quit, why))
        return nullptr;
    output->thread_ = std::thread([p = output.get()] { p->run(); });
    return output;
}

PulseOutput::~PulseOutput() {
    quit_.store(true, std::memory_order_release);
    if (thread_.joinable()) {
        pa_mainloop_wakeup(loop_);
        thread_.join();
    }
    if (stream_) {
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (loop_)
        pa_mainloop_free(loop_);
}

void PulseOutput::wake(bool dropQueued) {
    if (dropQueued)
        dropQueued_.store(true, std::memory_order_release);
    woken_.store(true, std::memory_order_release);
    pa_mainloop_wakeup(loop_);
}

bool PulseOutput::iterate(int us) {
    return pa_mainloop_prepare(loop_, us) >= 0 && pa_mainloop_poll(loop_) >= 0 &&
           pa_mainloop_dispatch(loop_) >= 0;
}

bool PulseOutput::good() const {
    return pa_context_get_state(context_) == PA_CONTEXT_READY &&
           pa_stream_get_state(stream_) == PA_STREAM_READY;
}

bool PulseOutput::connect(std::chrono::milliseconds limit, const std::atomic<bool>& quit,
                          std::string& why) {
    loop_ = pa_mainloop_new();
    if (!loop_) {
        why = "out of memory";
        return false;
    }
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "Cantivo");
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        why = contextError(context_);
        return false;
    }
    const auto deadline = Clock::now() + limit;
    // Runs the main loop until `ready` says yes; false when `failed` says so first, or in time.
    auto waitUntil = [&](auto ready, auto failed) {
        while (!ready()) {
            if (failed() || quit.load(std::memory_order_acquire) || !iterate(10'000)) {
                why = contextError(context_);
                return false;
            }
            if (Clock::now() > deadline) {
                why = "the sound server does not answer";
                return false;
            }
        }
        return true;
    };
    if (!waitUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; },
                   [this] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)); }))
        return false;

    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, SampleRate, 2};
    stream_ = pa_stream_new(context_, "Cantivo", &spec, nullptr);
    if (!stream_) {
        why = contextError(context_);
        return false;
    }
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(queueFrames * frameBytes);
    // Playing starts with the first period written, and again with the first after a drop-out
    // or a drop of the queue.
    attr.prebuf = static_cast<std::uint32_t>(periodFrames * frameBytes);
    attr.minreq = static_cast<std::uint32_t>(minRequestFrames * frameBytes);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
        why = contextError(context_);
        return false;
    }
    if (!waitUntil([this] { return pa_stream_get_state(stream_) == PA_STREAM_READY; },
                   [this] {
                       return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) ||
                              !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
                   }))
        return false;
    // What the server granted.
    const pa_buffer_attr* granted = pa_stream_get_buffer_attr(stream_);
    queueFrames_ = granted ? std::int64_t(granted->tlength / frameBytes) : queueFrames;
    minRequestFrames_ = granted ? std::int64_t(granted->minreq / frameBytes) : minRequestFrames;
    minRequestFrames_ = std::clamp<std::int64_t>(minRequestFrames_, periodFrames, queueFrames_);
    // Room for the whole queue and the server's own buffer, in whole periods.
    historyFrames_ = (2 * queueFrames_ / periodFrames + 2) * periodFrames;
    synthHistory_.assign(std::size_t(2 * historyFrames_), 0.0f);
    waveHistory_.assign(std::size_t(2 * historyFrames_), 0.0f);
    block_.assign(std::size_t(2 * historyFrames_), 0.0f);
    volume_ = client_.volume();
    return true;
}

void PulseOutput::run() {
    int sleepUs = 0;
    while (!quit_.load(std::memory_order_acquire)) {
        if (!iterate(sleepUs) || !good()) {
            lost_.store(true, std::memory_order_release);
            return;
        }
        sleepUs = serve();
    }
}

int PulseOutput::serve() {
    if (woken_.exchange(false, std::memory_order_acq_rel)) {
        if (dropQueued_.exchange(false, std::memory_order_acq_rel))
            dropQueue();
        if (idle_)
            client_.resting(false);
        if (corked_)
            cork(false);
        idle_ = false;
        ended_ = false;
    }
    if (client_.volume() != volume_)
        rescaleQueue();
    if (quit_.load(std::memory_order_acquire))
        return -1;
    if (idle_) {
        // Once what is queued has played, the stream is corked: the server then leaves it
        // alone until the next command.
        if (corked_)
            return -1;
        const std::int64_t queued = queuedFrames();
        if (queued > 0)
            return int(queued * 1'000'000 / SampleRate) + 10'000;
        cork(true);
        return -1;
    }
    if (ended_) {
        const auto now = Clock::now();
        const auto queued = std::chrono::microseconds(queuedFrames() * 1'000'000 / SampleRate);
        const auto until =
            endedAt_ + std::min<Clock::duration>(
                           followWait, std::max<Clock::duration>(queued - followMargin, {}));
        if (now < until)
            return int(std::chrono::duration_cast<std::chrono::microseconds>(until - now).count()) +
                   1;
        ended_ = false;
    }
    const std::size_t room = pa_stream_writable_size(stream_);
    if (room == std::size_t(-1))
        return watchUs;
    std::int64_t roomFrames = std::int64_t(room / frameBytes);
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    if ((!timing || !timing->playing) && roomFrames > 0) {
        // A server that holds a new stream back (a sink may, for a second or two) starts it
        // only once it has all it asked for: the last period goes beyond that if need be.
        roomFrames = (roomFrames + periodFrames - 1) / periodFrames * periodFrames;
    }
    if (waiting_) {
        if (queueFrames_ - roomFrames < waitBlockFrames)
            renderAndWrite(std::min<std::int64_t>(roomFrames, waitBlockFrames));
        return waitBlockFrames * 1'000'000 / SampleRate / 2;
    }
    if (queueFrames_ - roomFrames < minRequestFrames_) {
        // Short of a request's worth (a start after silence, a drop of the queue): a short
        // block now, and the next at once.
        renderAndWrite(std::min<std::int64_t>(roomFrames, fillBlockFrames));
        return roomFrames >= periodFrames ? 0 : watchUs;
    }
    // (Within a period: the last write may have gone beyond what the server asked for.)
    if (roomFrames + periodFrames > minRequestFrames_)
        renderAndWrite(roomFrames);
    return watchUs;
}

void PulseOutput::renderAndWrite(std::int64_t frames) {
    const std::int64_t periods = std::min(frames, historyFrames_ - periodFrames) / periodFrames;
    if (periods <= 0)
        return;
    volume_ = client_.volume();
    std::int64_t done = 0;
    for (std::int64_t i = 0; i < periods && !quit_.load(std::memory_order_relaxed); ++i) {
        float* synth = history(synthHistory_, writtenFrames_ + done);
        float* wave = history(waveHistory_, writtenFrames_ + done);
        const Period period = client_.render(synth, wave, periodFrames);
        float* out = block_.data() + 2 * done;
        Mixer::compose(out, synth, wave, periodFrames, volume_);
        done += periodFrames;
        waiting_ = period.waiting;
        if (period.ended) {
            ended_ = true;
            endedAt_ = Clock::now();
            break;
        }
        if (!period.running && std::all_of(out, out + 2 * periodFrames,
                                           [](float x) { return std::fabs(x) < inaudible; })) {
            // Nothing plays and nothing more sounds: the rest of the queue plays out.
            idle_ = true;
            client_.resting(true);
            break;
        }
    }
    if (pa_stream_write(stream_, block_.data(), std::size_t(done) * frameBytes, nullptr, 0,
                        PA_SEEK_RELATIVE) < 0)
        lost_.store(true, std::memory_order_release);
    writtenFrames_ += done;
    tellQueued();
}

void PulseOutput::cork(bool corked) {
    corked_ = corked;
    if (pa_operation* done = pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr))
        pa_operation_unref(done);
}

void PulseOutput::dropQueue() {
    if (pa_operation* flushed = pa_stream_flush(stream_, nullptr, nullptr))
        pa_operation_unref(flushed);
    droppedAt_ = writtenFrames_;
    client_.queued(0, true);
}

void PulseOutput::rescaleQueue() {
    volume_ = client_.volume();
    // Written over from what the server plays next on; what it has played already stays.
    const std::int64_t frames =
        std::min({queuedFrames(), writtenFrames_ - droppedAt_, historyFrames_ - periodFrames});
    if (frames <= 0)
        return;
    const std::int64_t first = writtenFrames_ - frames;
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t at = (first + done) % historyFrames_;
        const std::int64_t n = std::min(frames - done, historyFrames_ - at);
        Mixer::compose(block_.data() + 2 * done, synthHistory_.data() + 2 * at,
                       waveHistory_.data() + 2 * at, int(n), volume_);
        done += n;
    }
    const auto bytes = std::int64_t(frames) * std::int64_t(frameBytes);
    if (pa_stream_write(stream_, block_.data(), std::size_t(bytes), nullptr, -bytes,
                        PA_SEEK_RELATIVE) < 0)
        lost_.store(true, std::memory_order_release);
}

std::int64_t PulseOutput::queuedFrames() const {
    pa_usec_t us = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_, &us, &negative) == 0)
        return negative ? 0 : framesOfUs(static_cast<std::int64_t>(us));
    // No timing yet: what the server asked for tells how much it holds.
    const std::size_t room = pa_stream_writable_size(stream_);
    return room == std::size_t(-1)
               ? 0
               : std::max<std::int64_t>(0, queueFrames_ - std::int64_t(room / frameBytes));
}

void PulseOutput::tellQueued() {
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    client_.queued(std::min(queuedFrames(), writtenFrames_ - droppedAt_),
                   timing && timing->playing);
}

} // namespace media
