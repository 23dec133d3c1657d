#include "pulseoutput.h"

#include "audioformat.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/stream.h>

#include <algorithm>
#include <cstdint>

namespace media {

namespace {

using Clock = std::chrono::steady_clock;

// What stays queued at the server while a song plays: long enough for any hold-up of a busy
// machine's threads, short enough that a volume change or a pause is heard at once.
constexpr int queueFrames = SampleRate / 10;
// What stays queued at other times (nothing but silence to lose), so that a song that starts
// is heard at once: as much as the server itself asks for.
constexpr int shortQueueFrames = SampleRate / 50;
constexpr int periodUs = PulseOutput::periodFrames * 1'000'000 / SampleRate;
constexpr std::size_t frameBytes = 2 * sizeof(float);
constexpr std::size_t periodBytes = PulseOutput::periodFrames * frameBytes;

} // namespace

PulseOutput::PulseOutput(Client& client) : client_(client), buffer_(2 * periodFrames) {}

std::unique_ptr<PulseOutput> PulseOutput::open(Client& client, std::chrono::milliseconds limit,
                                               const std::atomic<bool>& quit) {
    std::unique_ptr<PulseOutput> output(new PulseOutput(client));
    if (!output->connect(limit, quit))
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
    if (positionAsked_)
        pa_operation_unref(positionAsked_);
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

bool PulseOutput::iterate(int us) {
    return pa_mainloop_prepare(loop_, us) >= 0 && pa_mainloop_poll(loop_) >= 0 &&
           pa_mainloop_dispatch(loop_) >= 0;
}

bool PulseOutput::good() const {
    return pa_context_get_state(context_) == PA_CONTEXT_READY &&
           pa_stream_get_state(stream_) == PA_STREAM_READY;
}

bool PulseOutput::connect(std::chrono::milliseconds limit, const std::atomic<bool>& quit) {
    loop_ = pa_mainloop_new();
    if (!loop_)
        return false;
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "Cantivo");
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    const auto deadline = Clock::now() + limit;
    // Runs the main loop until `ready` says yes; false when `failed` says so first, or in time.
    auto waitUntil = [&](auto ready, auto failed) {
        while (!ready()) {
            if (failed() || quit.load(std::memory_order_acquire) || Clock::now() > deadline ||
                !iterate(10'000))
                return false;
        }
        return true;
    };
    if (!waitUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; },
                   [this] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)); }))
        return false;

    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, SampleRate, 2};
    stream_ = pa_stream_new(context_, "Cantivo", &spec, nullptr);
    if (!stream_)
        return false;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(shortQueueFrames * frameBytes);
    // Playing starts with the first period written, and again with the first after a drop-out.
    attr.prebuf = static_cast<std::uint32_t>(periodBytes);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
        return false;
    return waitUntil([this] { return pa_stream_get_state(stream_) == PA_STREAM_READY; },
                     [this] {
                         return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) ||
                                !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
                     });
}

void PulseOutput::run() {
    feed();
    while (!quit_.load(std::memory_order_acquire)) {
        // Woken by the server, and at least once a period to keep the queue filled.
        if (!iterate(periodUs) || !good()) {
            lost_.store(true, std::memory_order_release);
            return;
        }
        feed();
    }
}

std::int64_t PulseOutput::queuedFrames() const {
    pa_usec_t us = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_, &us, &negative) < 0)
        return -1;
    return negative ? 0 : framesOfUs(static_cast<std::int64_t>(us));
}

void PulseOutput::renderAndWrite() {
    const Period period = client_.render(buffer_.data(), periodFrames);
    if (period.began)
        heard_ = false;
    heard_ =
        heard_ || std::any_of(buffer_.begin(), buffer_.end(), [](float x) { return x != 0.0f; });
    playing_ = period.running && heard_;
    if (pa_stream_write(stream_, buffer_.data(), periodBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        lost_.store(true, std::memory_order_release);
    writtenBytes_ += std::int64_t(periodBytes);
}

bool PulseOutput::roomAhead() const {
    // The estimate runs on from the server's last report; a report that is late (the program
    // was stopped, the server is busy) would make it run too far. This bound holds whatever
    // the estimate says: what has been written beyond what the server reported playing.
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    if (!timing || timing->read_index_corrupt)
        return false;
    return writtenBytes_ - timing->read_index < std::int64_t(2 * queueFrames * frameBytes);
}

void PulseOutput::askPosition() {
    if (positionAsked_ && pa_operation_get_state(positionAsked_) == PA_OPERATION_RUNNING)
        return;
    if (positionAsked_)
        pa_operation_unref(positionAsked_);
    positionAsked_ = pa_stream_update_timing_info(stream_, nullptr, nullptr);
}

void PulseOutput::feed() {
    askPosition();
    const std::int64_t queued = queuedFrames();
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    if (queued < 0 || !timing || !timing->playing) {
        // The server has not told its position yet, or it does not play yet (a sink may hold a
        // new stream back for a second or two, or the queue ran dry): as much as it asks
        // for, in whole periods, the last one beyond that if need be, since it may start
        // playing only once it has all it asked for.
        std::size_t room = pa_stream_writable_size(stream_);
        for (std::size_t written = 0; room != std::size_t(-1) && written < room && !lost();
             written += periodBytes)
            renderAndWrite();
        return;
    }
    // While a song plays the queue grows by a period a period up to its length; below the
    // short queue it is filled at once. Renders thus stay a period apart, so that a song
    // that ends is followed by the next one within a period.
    const std::int64_t target = playing_ ? queueFrames : shortQueueFrames;
    std::int64_t ahead = queued;
    for (int periods = 0; ahead < target && (ahead < shortQueueFrames || periods < 2) &&
                          roomAhead() && !lost() && !quit_.load(std::memory_order_acquire);
         ++periods) {
        renderAndWrite();
        ahead += periodFrames;
    }
    client_.latencyChanged(static_cast<int>(ahead));
}

} // namespace media
