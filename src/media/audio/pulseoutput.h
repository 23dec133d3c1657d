#pragma once
// Sound through a PulseAudio server (or PipeWire's stand-in for it) on a stream of our own.
// While a song plays, a tenth of a second stays queued at the server, beyond what the server
// itself asks for, so that a busy machine that holds the server's threads or ours back for a
// while never lets the speaker run dry. At other times only the server's own short queue is
// kept, so that a song that starts is heard at once. The mixer renders one short period at a
// time either way, so that songs start and end on time.
//
// The stream runs on a thread of its own, which renders whenever the queue is short of a
// period. Nothing here waits for the server (it may be frozen) except opening, which gives up
// after a limit.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

struct pa_context;
struct pa_mainloop;
struct pa_operation;
struct pa_stream;

namespace media {

class PulseOutput {
public:
    // What a period held.
    struct Period {
        // A song or a wave began or resumed playing in it.
        bool began = false;
        // A song or a wave played in it.
        bool running = false;
    };

    // Called on the stream's thread.
    class Client {
    public:
        // Fills `frames` interleaved stereo frames.
        virtual Period render(float* out, int frames) = 0;
        // The frames between the mixer and the speaker now.
        virtual void latencyChanged(int frames) = 0;

    protected:
        ~Client() = default;
    };

    // Frames per period of the stream's renders.
    static constexpr int periodFrames = 256;

    // Connects to the server and starts the stream, giving up after `limit` or once `quit`
    // is set. Null when no server takes it.
    static std::unique_ptr<PulseOutput> open(Client& client, std::chrono::milliseconds limit,
                                             const std::atomic<bool>& quit);
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // The server ended the stream or the connection: the stream renders no more.
    bool lost() const { return lost_.load(std::memory_order_acquire); }

private:
    explicit PulseOutput(Client& client);
    bool connect(std::chrono::milliseconds limit, const std::atomic<bool>& quit);
    // Runs the main loop for at most `us`; false when it failed.
    bool iterate(int us);
    bool good() const;
    void run();
    void feed();
    void renderAndWrite();
    // Asks the server where it plays, unless an answer is still awaited.
    void askPosition();
    bool roomAhead() const;
    // Frames queued between the write position and the speaker, or -1 when not known yet.
    std::int64_t queuedFrames() const;

    Client& client_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* positionAsked_ = nullptr;
    std::vector<float> buffer_;
    std::int64_t writtenBytes_ = 0;
    // A song has been heard since the last one began, and one plays.
    bool heard_ = false;
    bool playing_ = false;
    std::atomic<bool> quit_{false};
    std::atomic<bool> lost_{false};
    std::thread thread_;
};

} // namespace media
