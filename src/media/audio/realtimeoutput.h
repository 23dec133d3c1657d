#pragma once
// The output in real time: the sound server through a stream of our own (PulseAudio, or
// PipeWire's stand-in for it), else the sound card through SDL, and a silent clock of our own that
// keeps the songs' time whenever the card cannot (a lost sound server, a server that stopped
// taking audio). Every SDL call runs on the output's own device thread:
// - the device opens in the background; songs start with its first period;
// - where no device could be opened, a song's start asks for one more try and waits a moment
//   for it;
// - a device the server dropped (the server restarted) is closed and opened again, tried
//   every half second, while the silent clock plays on;
// - a device that stops asking for audio for a second hands the songs to the silent clock,
//   and takes them back when it asks again;
// - the end of the program waits a moment at most for the device to close.
// The thread that renders (the stream's, SDL's, or the silent clock's) runs at audio priority.

#include "pulseoutput.h"
#include "rendergate.h"

#include <SDL_audio.h>

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace media {

class RealTimeOutput final : private PulseOutput::Client {
public:
    explicit RealTimeOutput(Mixer& mixer);
    RealTimeOutput(const RealTimeOutput&) = delete;
    RealTimeOutput& operator=(const RealTimeOutput&) = delete;

    // Closes the device, waiting at most `limit`. Returns false when the device could not be
    // closed in time: the output must then be left to the end of the process.
    bool shutdown(std::chrono::milliseconds limit);

    // User-interface thread: false when no audio output could be opened. Where none is open,
    // it is tried once more, waiting at most `limit` for the try; while the first try of all
    // is under way, it waits at most `limit` for that one.
    bool available(std::chrono::milliseconds limit);
    // Frames between the mixer and the speaker, as far as the server or SDL tells.
    int latencyFrames() const;
    // User-interface thread: a command for the mixer was given, or the volume changed; with
    // `dropQueued`, what the output holds queued must not be heard.
    void wake(bool dropQueued);
    // Frames per period of the renderer in charge.
    int periodFrames() const { return period_.load(std::memory_order_relaxed); }
    // Periods the renderers began after their deadline had passed (the silent clock's own
    // count; the device's deadlines are the server's).
    std::uint64_t latePeriods() const { return late_.load(std::memory_order_relaxed); }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    PulseOutput::Period render(float* synthPart, float* wavePart, int frames) override;
    std::uint32_t volume() const override;
    void queued(std::int64_t frames, bool playing) override;
    void resting(bool resting) override;
    // The renderer's thread, SDL's or the stream's. Returns true if it rendered.
    bool renderPeriod(float* out, int frames);
    // The renderer's thread: counts the call and keeps the thread to raise.
    void noteRenderer();
    void deviceLoop();
    // Device thread: an attempt to open the device has ended (or a retry was not needed).
    // Until the next one, the output counts as heard where it has a device.
    void attempted();
    bool retryAsked();
    void clockLoop();
    // Device thread.
    bool openDevice();
    bool openSdlDevice(std::string& why);
    void closeDevice();
    bool hasDevice() const { return pulse_ || device_ != 0; }
    bool deviceLost() const;
    // The device streams: it has asked for a few periods.
    bool settled() const;
    bool stopping() const { return quit_.load(std::memory_order_acquire); }
    void pause(std::chrono::milliseconds ms);

    RenderGate gate_;
    // Written on the device thread only, under `pulseMutex_`.
    std::unique_ptr<PulseOutput> pulse_;
    std::mutex pulseMutex_;
    // The stream's count of what it has rendered, and what was heard of it when.
    std::atomic<std::int64_t> renderedFrames_{0};
    std::atomic<std::int64_t> heardFrames_{0};
    std::atomic<std::int64_t> heardAtUs_{0};
    std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
    std::atomic<bool> onStream_{false};
    std::atomic<bool> resting_{false};
    // The server has played the stream since it opened.
    std::atomic<bool> streamPlayed_{false};
    bool toldWhy_ = false;
    bool toldMissing_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::atomic<std::uint64_t> deviceCalls_{0};
    // The thread that renders for the device, to be raised to audio priority.
    std::atomic<pid_t> renderThread_{0};
    std::atomic<int> latency_{0};
    std::atomic<int> period_{0};
    std::atomic<std::uint64_t> late_{0};
    std::atomic<bool> quit_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    // Under `mutex_`: the attempts to open the device so far, whether the last one gave an
    // output that is heard, and a song's request for one more.
    std::uint64_t attempts_ = 0;
    bool audible_ = false;
    bool retry_ = false;
    bool closed_ = false;
    std::thread deviceThread_;
    std::thread clockThread_;
    std::vector<float> silentBuffer_;
};

} // namespace media
