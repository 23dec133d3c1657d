#include "realtimeoutput.h"

#include "audioformat.h"
#include "platform/midiout/midiout.h"
#include "threadpriority.h"

#include <SDL.h>
#include <dbus/dbus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace media {

namespace {

using Clock = std::chrono::steady_clock;
using Owner = RenderGate::Owner;

// PulseAudio and PipeWire play short periods without drop-outs; elsewhere a longer one.
constexpr int shortPeriod = 256;
constexpr int longPeriod = 1024;
// The silent clock's period.
constexpr int clockPeriod = 256;
// A device that renders nothing for this long has stalled; a device still opening, or one
// that has not settled into its stream yet (PulseAudio may hold the second period back for
// a second or two), is given longer.
constexpr auto stallLimit = std::chrono::seconds(1);
constexpr auto openingLimit = std::chrono::seconds(5);
constexpr std::uint64_t settledCalls = 8;
constexpr auto watchInterval = std::chrono::milliseconds(100);
constexpr auto raiseInterval = std::chrono::milliseconds(5);
constexpr auto reopenInterval = std::chrono::milliseconds(500);

bool shortPeriodsSuit(const char* driver) {
    return driver &&
           (std::strcmp(driver, "pulseaudio") == 0 || std::strcmp(driver, "pipewire") == 0);
}

} // namespace

RealTimeOutput::RealTimeOutput(Mixer& mixer) : gate_(mixer), silentBuffer_(2 * clockPeriod) {
    // libdbus sets its locks up lazily, and both threads may ask RealtimeKit for priority.
    dbus_threads_init_default();
    deviceThread_ = std::thread([this] { deviceLoop(); });
    clockThread_ = std::thread([this] { clockLoop(); });
}

bool RealTimeOutput::shutdown(std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(mutex_);
        quit_.store(true, std::memory_order_release);
    }
    changed_.notify_all();
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, limit, [this] { return closed_; }))
        return false;
    lock.unlock();
    deviceThread_.join();
    clockThread_.join();
    return true;
}

void RealTimeOutput::pause(std::chrono::milliseconds ms) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, ms, [this] { return stopping() || retry_; });
}

bool RealTimeOutput::available(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (attempts_ > 0 && audible_)
        return true;
    const std::uint64_t before = attempts_;
    if (before > 0) {
        retry_ = true;
        changed_.notify_all();
    }
    changed_.wait_for(lock, limit, [&] { return attempts_ != before || stopping(); });
    // A first attempt still under way after the limit: the song starts, and is heard once
    // the device opens.
    return attempts_ == 0 || audible_;
}

bool RealTimeOutput::retryAsked() {
    std::lock_guard lock(mutex_);
    return retry_;
}

void RealTimeOutput::attempted() {
    {
        std::lock_guard lock(mutex_);
        ++attempts_;
        retry_ = false;
        audible_ = hasDevice();
    }
    changed_.notify_all();
}

void RealTimeOutput::callback(void* self, Uint8* stream, int bytes) {
    (void)static_cast<RealTimeOutput*>(self)->renderPeriod(
        reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

PulseOutput::Period RealTimeOutput::render(float* synthPart, float* wavePart, int frames) {
    const Mixer& mixer = gate_.mixer();
    const std::uint64_t starts = mixer.starts();
    const std::uint64_t ends = mixer.ends();
    noteRenderer();
    const bool rendered = gate_.render(Owner::Device, synthPart, wavePart, frames);
    renderedFrames_.fetch_add(frames, std::memory_order_release);
    // Another renderer in charge: the stream goes on at the server's pace, so that the
    // device takes the songs back once the server asks again.
    if (!rendered)
        return {true, false};
    return {mixer.running() || mixer.starts() != starts, mixer.ends() != ends, mixer.waiting()};
}

std::uint32_t RealTimeOutput::volume() const {
    return midiout::currentVolume();
}

void RealTimeOutput::queued(std::int64_t frames, bool playing) {
    if (playing)
        streamPlayed_.store(true, std::memory_order_release);
    heardFrames_.store(renderedFrames_.load(std::memory_order_acquire) - frames,
                       std::memory_order_relaxed);
    heardAtUs_.store(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - epoch_).count(),
        std::memory_order_release);
}

int RealTimeOutput::latencyFrames() const {
    if (gate_.owner() != Owner::Device)
        return 0;
    if (!onStream_.load(std::memory_order_acquire))
        return latency_.load(std::memory_order_relaxed);
    // What the stream last said was heard, moved on by the time since.
    const std::int64_t at = heardAtUs_.load(std::memory_order_acquire);
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - epoch_).count();
    const std::int64_t rendered = renderedFrames_.load(std::memory_order_acquire);
    const std::int64_t heard = heardFrames_.load(std::memory_order_relaxed) +
                               framesOfUs(std::max<std::int64_t>(0, now - at));
    return static_cast<int>(std::max<std::int64_t>(0, rendered - heard));
}

void RealTimeOutput::resting(bool resting) {
    resting_.store(resting, std::memory_order_release);
}

void RealTimeOutput::wake(bool dropQueued) {
    std::lock_guard lock(pulseMutex_);
    if (pulse_)
        pulse_->wake(dropQueued);
}

void RealTimeOutput::noteRenderer() {
    // The device thread raises the renderer's thread (a new one after each reopening).
    thread_local const pid_t renderer = currentThreadId();
    if (renderThread_.load(std::memory_order_relaxed) != renderer)
        renderThread_.store(renderer, std::memory_order_relaxed);
    deviceCalls_.fetch_add(1, std::memory_order_relaxed);
}

bool RealTimeOutput::renderPeriod(float* out, int frames) {
    noteRenderer();
    return gate_.render(Owner::Device, out, frames);
}

bool RealTimeOutput::openDevice() {
    // A driver chosen for SDL is SDL's to open.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    std::string why = "SDL_AUDIODRIVER chooses SDL's own";
    if (!driver || !*driver || std::strcmp(driver, "pulseaudio") == 0) {
        std::unique_ptr<PulseOutput> pulse = PulseOutput::open(*this, openingLimit, quit_, why);
        if (pulse) {
            {
                std::lock_guard lock(pulseMutex_);
                pulse_ = std::move(pulse);
            }
            onStream_.store(true, std::memory_order_release);
            period_.store(PulseOutput::periodFrames);
            gate_.setOwner(Owner::Device);
            toldWhy_ = false;
            toldMissing_ = false;
            return true;
        }
    }
    std::string sdlWhy;
    if (!openSdlDevice(sdlWhy)) {
        if (!toldMissing_)
            std::fprintf(stderr, "cantivo: no audio output could be opened (%s; SDL: %s)\n",
                         why.c_str(), sdlWhy.c_str());
        toldMissing_ = true;
        return false;
    }
    toldMissing_ = false;
    if (!toldWhy_)
        std::fprintf(stderr,
                     "cantivo: audio through SDL (%s): the PulseAudio stream could not "
                     "be opened (%s)\n",
                     SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "no driver",
                     why.c_str());
    toldWhy_ = true;
    return true;
}

bool RealTimeOutput::openSdlDevice(std::string& why) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = shortPeriodsSuit(SDL_GetCurrentAudioDriver()) ? shortPeriod : longPeriod;
    want.callback = &RealTimeOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device wants, and takes a longer period when the server
    // asks for one.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    latency_.store(have.samples);
    period_.store(have.samples);
    gate_.setOwner(Owner::Device);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool RealTimeOutput::deviceLost() const {
    return pulse_ ? pulse_->lost() : SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

void RealTimeOutput::closeDevice() {
    std::unique_ptr<PulseOutput> pulse;
    {
        std::lock_guard lock(pulseMutex_);
        pulse = std::move(pulse_);
    }
    onStream_.store(false, std::memory_order_release);
    pulse.reset();
    resting_.store(false, std::memory_order_release);
    streamPlayed_.store(false, std::memory_order_release);
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
    latency_.store(0);
    std::lock_guard lock(mutex_);
    audible_ = false;
}

void RealTimeOutput::deviceLoop() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Cantivo");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Cantivo");
    if (!openDevice())
        gate_.setOwner(Owner::SilentClock);
    attempted();
    std::uint64_t calls = deviceCalls_.load();
    pid_t raised = 0;
    while (!stopping()) {
        // A new stream's thread is raised within a period or two of its first.
        const pid_t renderer = renderThread_.load(std::memory_order_relaxed);
        pause(hasDevice() && (raised == 0 || renderer != raised) ? raiseInterval : watchInterval);
        if (stopping())
            break;
        if (const pid_t renderer = renderThread_.load(std::memory_order_relaxed);
            renderer != raised) {
            raiseToAudioPriority(renderer);
            raised = renderer;
        }
        if (hasDevice() && deviceLost()) {
            // The server dropped the stream (it ended or restarted): play on silently and
            // open a new stream as soon as a server takes one.
            gate_.setOwner(Owner::SilentClock);
            std::fprintf(stderr, "cantivo: the audio output was lost; opening it again\n");
            closeDevice();
            if (SDL_WasInit(SDL_INIT_AUDIO) != 0)
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            while (!stopping()) {
                const bool opened = openDevice();
                attempted();
                if (opened)
                    break;
                pause(reopenInterval);
            }
        } else if (retryAsked()) {
            // A song is about to start while no output is open: one more try.
            if (!hasDevice())
                (void)openDevice();
            attempted();
        } else if (hasDevice() && gate_.owner() == Owner::SilentClock &&
                   deviceCalls_.load() > calls + 1) {
            // A stalled server asks for audio again.
            gate_.setOwner(Owner::Device);
        }
        calls = deviceCalls_.load();
    }
    gate_.setOwner(Owner::None);
    // A server that has stopped answering keeps this thread here; the program ends anyway.
    closeDevice();
    // The output is closed for good: SDL frees what its start-up and the hints above hold.
    SDL_Quit();
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

bool RealTimeOutput::settled() const {
    return gate_.owner() == Owner::Device && deviceCalls_.load() >= settledCalls &&
           (!onStream_.load(std::memory_order_acquire) ||
            streamPlayed_.load(std::memory_order_acquire));
}

void RealTimeOutput::clockLoop() {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(clockPeriod) / SampleRate));
    raiseToAudioPriority(currentThreadId());
    Mixer& mixer = gate_.mixer();
    auto next = Clock::now();
    auto progress = next;
    std::uint64_t periods = mixer.periods();
    bool said = false;
    while (!stopping()) {
        if (gate_.owner() != Owner::SilentClock) {
            // A device renders: only watch that it goes on.
            pause(watchInterval);
            const auto now = Clock::now();
            next = now;
            if (mixer.periods() != periods || resting_.load(std::memory_order_acquire)) {
                periods = mixer.periods();
                progress = now;
            } else if (now - progress > (settled() ? stallLimit : openingLimit)) {
                // No device renders: the songs keep their time on this clock meanwhile.
                if (!said)
                    std::fprintf(stderr, "cantivo: the audio output does not respond; playing "
                                         "on silently\n");
                said = true;
                latency_.store(0);
                gate_.setOwner(Owner::SilentClock);
            }
            continue;
        }
        next += period;
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        if (now > next + period)
            late_.fetch_add(1, std::memory_order_relaxed);
        if (now > next + 100 * period)
            next = now; // far behind (the machine slept): start afresh
        period_.store(clockPeriod);
        gate_.render(Owner::SilentClock, silentBuffer_.data(), clockPeriod);
        progress = now;
        periods = mixer.periods();
    }
}

} // namespace media
