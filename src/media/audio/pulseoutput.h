#pragma once
// Sound through a PulseAudio server (or PipeWire's stand-in for it) on a stream of our own.
// The server holds a long queue, so that a busy machine that holds the server's threads or
// ours back for a while never lets the speaker run dry, and it is handed large blocks: a
// write only once the server has room for a quarter of the queue, so that the stream costs
// the program and the server a few requests a second. The mixer still renders one short
// period at a time, so that songs start and end on time.
//
// What is queued is never heard late: a command that must be heard at once drops the queue
// (a stop, a pause, a seek), and a volume change scales again what is queued. With nothing
// to play the stream runs dry and its thread sleeps until the next command.
//
// The stream runs on a thread of its own. Nothing here waits for the server (it may be
// frozen) except opening, which gives up after a limit.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct pa_context;
struct pa_mainloop;
struct pa_stream;

namespace media {

class PulseOutput {
public:
    // What a period held.
    struct Period {
        // A song or a wave played in it, or began or resumed playing.
        bool running = false;
        // A song or a wave played to its end in it.
        bool ended = false;
        // A song waited for the sound font in it: what it renders meanwhile is silence.
        bool waiting = false;
    };

    // Called on the stream's thread.
    class Client {
    public:
        // Fills `frames` interleaved stereo frames of each part (see Mixer::render).
        virtual Period render(float* synthPart, float* wavePart, int frames) = 0;
        // The volume word that scales the synthesizer's part.
        virtual std::uint32_t volume() const = 0;
        // `frames` of what has been rendered are still to be heard; `playing`: the server
        // plays the stream (it may hold a new stream back for a second or two).
        virtual void queued(std::int64_t frames, bool playing) = 0;
        // The stream renders nothing until the next command, or renders again.
        virtual void resting(bool resting) = 0;

    protected:
        ~Client() = default;
    };

    // Frames per period of the stream's renders.
    static constexpr int periodFrames = 256;

    // Connects to the server and starts the stream, giving up after `limit` or once `quit`
    // is set. Null when no server takes it; `why` then says what failed.
    static std::unique_ptr<PulseOutput> open(Client& client, std::chrono::milliseconds limit,
                                             const std::atomic<bool>& quit, std::string& why);
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Any thread: a command for the mixer was given (or the volume changed). With
    // `dropQueued`, what is queued must not be heard.
    void wake(bool dropQueued);

    // The server ended the stream or the connection: the stream renders no more.
    bool lost() const { return lost_.load(std::memory_order_acquire); }

private:
    explicit PulseOutput(Client& client);
    bool connect(std::chrono::milliseconds limit, const std::atomic<bool>& quit, std::string& why);
    // Runs the main loop for at most `us` (-1: until woken); false when it failed.
    bool iterate(int us);
    bool good() const;
    void run();
    // Does what is due; returns how long the loop may then sleep (-1: until woken).
    int serve();
    // Renders up to `frames` and writes them in one block.
    void renderAndWrite(std::int64_t frames);
    void cork(bool corked);
    void dropQueue();
    void rescaleQueue();
    // Frames written that the server has not played yet.
    std::int64_t queuedFrames() const;
    void tellQueued();
    float* history(std::vector<float>& part, std::int64_t frame) {
        return part.data() + 2 * (frame % historyFrames_);
    }

    Client& client_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::int64_t historyFrames_ = 0;
    std::int64_t minRequestFrames_ = 0;
    std::int64_t queueFrames_ = 0;
    // What was written, apart, for a volume change to scale again.
    std::vector<float> synthHistory_;
    std::vector<float> waveHistory_;
    std::vector<float> block_;
    std::int64_t writtenFrames_ = 0;
    // Where the queue was last dropped: what was written before is gone.
    std::int64_t droppedAt_ = 0;
    std::uint32_t volume_ = 0;
    // Nothing plays: nothing is rendered until the next command.
    bool idle_ = false;
    bool corked_ = false;
    // A song waits for the sound font: only a short queue of silence is kept, so that the
    // song is heard as soon as the font is there.
    bool waiting_ = false;
    // A run ended: the next one follows once the user-interface thread has started it.
    bool ended_ = false;
    std::chrono::steady_clock::time_point endedAt_;
    std::atomic<bool> woken_{false};
    std::atomic<bool> dropQueued_{false};
    std::atomic<bool> quit_{false};
    std::atomic<bool> lost_{false};
    std::thread thread_;
};

} // namespace media
