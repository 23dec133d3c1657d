/*
 * Streams a sound file through two threads that meet in a ring of chunks. open() prepares the
 * file, the converter and the ring, then starts the reader, whose readLoop() follows the requested
 * run with seek() and fill(). On the output side advance() mixes the front chunk into the output
 * and gives its slot back, while waitForData() can hold until enough is buffered. Only the reader
 * moves head_ and only the output moves tail_, so the ring needs no lock; wakeMutex_ serves just
 * to wake the reader.
 */
#include "wavesource.h"

#include "audio/audioformat.h"
#include "platform/convert/filenames.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

namespace media {

namespace {
constexpr int readFrames = 1024;
// How often a reader with a full ring looks again.
constexpr auto refillPoll = std::chrono::milliseconds(5);
} // namespace

// On an early return the only reference to `source` goes, and the destructor frees whatever was
// opened so far; the reader is not running yet, so there is nothing to join.
std::shared_ptr<WaveSource> WaveSource::open(const QString& path, QString& error) {
    std::shared_ptr<WaveSource> source(new WaveSource);
    SF_INFO info{};
    source->file_ = sf_open(convert::nameToBytes(path).constData(), SFM_READ, &info);
    if (!source->file_) {
        error = QString::fromUtf8(sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        error = QStringLiteral("no audio in the file");
        return nullptr;
    }
    source->stream_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels),
                                         info.samplerate, AUDIO_F32SYS, 2, SampleRate);
    if (!source->stream_) {
        error = QString::fromUtf8(SDL_GetError());
        return nullptr;
    }
    source->channels_ = info.channels;
    source->rate_ = info.samplerate;
    source->fileFrames_ = info.frames;
    // Rounded to the nearest millisecond and capped at INT32_MAX: 66150 frames at 44100 Hz give
    // 1500 ms.
    source->lengthMs_ = static_cast<std::int32_t>(std::min<long long>(
        std::llround(static_cast<double>(info.frames) * 1000.0 / info.samplerate), INT32_MAX));
    source->input_.resize(static_cast<std::size_t>(readFrames * info.channels));
    source->ring_ = std::make_unique<Chunk[]>(ringChunks);
    // The thread starts last because readLoop() uses everything set above. It holds a plain
    // pointer: a shared one would keep the source alive, and the destructor that joins the thread
    // would not run.
    WaveSource* self = source.get();
    source->reader_ = std::thread([self] { self->readLoop(); });
    return source;
}

WaveSource::~WaveSource() {
    if (reader_.joinable()) {
        {
            // Set under the mutex so that it cannot fall between the reader's check of its
            // condition and its sleep. The join must come before the stream and file are freed,
            // since the reader uses both.
            std::lock_guard lock(wakeMutex_);
            quit_.store(true);
        }
        wake_.notify_one();
        reader_.join();
    }
    if (stream_)
        SDL_FreeAudioStream(stream_);
    if (file_)
        sf_close(file_);
}

std::uint32_t WaveSource::startAt(std::int32_t ms) {
    // The empty lock after the request makes the wake-up reliable: the reader is either asleep
    // already and gets the notify, or has yet to check its condition and sees the new run.
    const std::uint32_t run = start(std::clamp(ms, 0, lengthMs_));
    { std::lock_guard lock(wakeMutex_); }
    wake_.notify_one();
    return run;
}

void WaveSource::readLoop() {
    while (!quit_.load()) {
        // Read once per pass. The wait below compares against this value, so a start that arrives
        // during fill() ends the wait at once.
        const std::uint32_t run = requestedRun();
        if (run != 0 && run != readingRun_) {
            readingRun_ = run;
            seek(static_cast<std::int32_t>(requestedFrom()));
        }
        const std::uint32_t head = head_.load(std::memory_order_relaxed);
        // Unsigned subtraction stays right when the counters wrap: head 2 and tail 4294967290 give
        // 8 chunks in use. The 64 slots divide the counter's range evenly, so the slot index runs
        // on correctly too.
        const bool room = head - tail_.load(std::memory_order_acquire) < ringChunks;
        if (room && !lastRead_) {
            Chunk& chunk = ring_[head % ringChunks];
            chunk.run = readingRun_;
            fill(chunk);
            // The release store publishes the finished chunk; the output thread's acquire load of
            // head_ then sees all of its contents.
            head_.store(head + 1, std::memory_order_release);
            continue;
        }
        std::unique_lock lock(wakeMutex_);
        // Timed, because advance() frees slots without notifying: a full ring is looked at again
        // after refillPoll. Quitting or a new run ends the wait sooner.
        wake_.wait_for(lock, refillPoll,
                       [this, run] { return quit_.load() || requestedRun() != run; });
    }
}

void WaveSource::seek(std::int32_t ms) {
    ms = std::clamp(ms, 0, lengthMs_);
    // Capped at the file's frames because the rounded length can overshoot: 30 frames at 8000 Hz
    // count as 4 ms, which would be frame 32.
    const sf_count_t frame = std::min<sf_count_t>(
        static_cast<sf_count_t>(static_cast<double>(ms) * rate_ / 1000.0), fileFrames_);
    // Drops converted sound from the old position, which would otherwise lead the new run.
    SDL_AudioStreamClear(stream_);
    // A failed seek ends the run where it is: the next chunk is the last, with nothing in it.
    fileEnded_ = sf_seek(file_, frame, SEEK_SET) < 0;
    lastRead_ = false;
}

void WaveSource::fill(Chunk& chunk) {
    // A full chunk in bytes: 1024 frames of two 4-byte floats, 8192.
    const int wanted = chunkFrames * 2 * static_cast<int>(sizeof(float));
    while (SDL_AudioStreamAvailable(stream_) < wanted && !fileEnded_) {
        const sf_count_t got = sf_readf_float(file_, input_.data(), readFrames);
        if (got > 0) {
            SDL_AudioStreamPut(stream_, input_.data(),
                               static_cast<int>(got * channels_ * sizeof(float)));
        } else {
            fileEnded_ = true;
            // The converter holds samples back while it expects more input; the flush releases
            // them, so the end of the sound is not cut off.
            SDL_AudioStreamFlush(stream_);
        }
    }
    const int bytes = SDL_AudioStreamGet(stream_, chunk.data, wanted);
    chunk.frames = bytes > 0 ? bytes / (2 * static_cast<int>(sizeof(float))) : 0;
    // If the sound filled this chunk exactly before the end was noticed, the mark falls on a
    // following chunk that may hold 0 frames.
    chunk.last = fileEnded_ && SDL_AudioStreamAvailable(stream_) == 0;
    lastRead_ = chunk.last;
}

// Leaves the ring alone: chunks of the old run are dropped by frontChunk() when the output next
// looks.
void WaveSource::onStart(std::int64_t ms) {
    startMs_.store(static_cast<std::int32_t>(ms), std::memory_order_relaxed);
    played_.store(0, std::memory_order_relaxed);
    offset_ = 0;
    ended_ = false;
}

void WaveSource::onStop() {
    startMs_.store(0, std::memory_order_relaxed);
    played_.store(0, std::memory_order_relaxed);
    ended_ = false;
}

WaveSource::Chunk* WaveSource::frontChunk() {
    for (;;) {
        const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire))
            return nullptr;
        Chunk& chunk = ring_[tail % ringChunks];
        if (chunk.run == appliedRun())
            return &chunk;
        // Skipping a stale chunk also frees its slot, which a reader facing a ring full of old
        // chunks needs before it can go on.
        tail_.store(tail + 1, std::memory_order_release);
        offset_ = 0;
    }
}

void WaveSource::advance(float* out, int frames) {
    while (appliedState() == State::Playing && !ended_ && frames > 0) {
        Chunk* chunk = frontChunk();
        if (!chunk)
            return; // the reader is behind: this stretch stays silent
        // A request may span chunks: with offset_ 1000 in a chunk of 1024 and 512 frames wanted,
        // 24 come from this one and 488 from the next. The samples are added to `out`, which keeps
        // what other sources put there.
        const int n = std::min(frames, chunk->frames - offset_);
        const float* from = chunk->data + 2 * offset_;
        for (int i = 0; i < 2 * n; ++i)
            out[i] += from[i];
        played_.store(playedFrames() + n, std::memory_order_relaxed);
        offset_ += n;
        out += 2 * n;
        frames -= n;
        if (offset_ < chunk->frames)
            continue;
        // Copied before tail_ moves on, since the reader may overwrite the slot from then on.
        const bool last = chunk->last;
        offset_ = 0;
        tail_.store(tail_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        if (last) {
            ended_ = true;
            reachedEnd();
        }
    }
}

void WaveSource::waitForData(int frames) {
    while (appliedState() == State::Playing && !ended_) {
        frontChunk();
        // Starts below zero for the part of the front chunk already played: offset_ 200 and two
        // full chunks make 1848 frames.
        int buffered = -offset_;
        bool last = false;
        const std::uint32_t head = head_.load(std::memory_order_acquire);
        for (std::uint32_t i = tail_.load(std::memory_order_relaxed); i != head; ++i) {
            const Chunk& chunk = ring_[i % ringChunks];
            if (chunk.run != appliedRun())
                continue;
            buffered += chunk.frames;
            last = last || chunk.last;
        }
        // A full ring ends the wait as well: it can hold no more, so a request above its 65536
        // frames would otherwise wait forever.
        if (buffered >= frames || last ||
            head - tail_.load(std::memory_order_relaxed) >= ringChunks)
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

} // namespace media
