#include "wavesource.h"

#include "audio/audioformat.h"

#include <QFile>

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace media {

namespace {

constexpr int readFrames = 1024;
constexpr int maxPullFrames = 1024;

} // namespace

std::shared_ptr<WaveSource> WaveSource::open(const QString& path, QString& error) {
    std::shared_ptr<WaveSource> source(new WaveSource);
    SF_INFO info{};
    source->file_ = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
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
    source->lengthMs_ = static_cast<std::int32_t>(std::min<long long>(
        std::llround(static_cast<double>(info.frames) * 1000.0 / info.samplerate), INT32_MAX));
    source->input_.resize(static_cast<std::size_t>(readFrames * info.channels));
    source->buffer_.resize(2 * maxPullFrames);
    return source;
}

WaveSource::~WaveSource() {
    if (stream_)
        SDL_FreeAudioStream(stream_);
    if (file_)
        sf_close(file_);
}

bool WaveSource::seek(std::int32_t ms) {
    ms = std::clamp(ms, 0, lengthMs_);
    const sf_count_t frame = std::min<sf_count_t>(
        static_cast<sf_count_t>(static_cast<double>(ms) * rate_ / 1000.0), fileFrames_);
    SDL_AudioStreamClear(stream_);
    fileEnded_ = false;
    startMs_ = ms;
    played_.store(0, std::memory_order_relaxed);
    return sf_seek(file_, frame, SEEK_SET) >= 0;
}

std::uint64_t WaveSource::start(std::int32_t ms) {
    seek(ms);
    setState(State::Playing);
    return ++run_;
}

void WaveSource::resume() {
    if (state() == State::Paused)
        setState(State::Playing);
}

void WaveSource::pause() {
    if (state() == State::Playing)
        setState(State::Paused);
}

void WaveSource::stop() {
    seek(0);
    setState(State::Stopped);
}

int WaveSource::pull(int frames) {
    const int wanted = frames * 2 * static_cast<int>(sizeof(float));
    while (SDL_AudioStreamAvailable(stream_) < wanted && !fileEnded_) {
        const sf_count_t got = sf_readf_float(file_, input_.data(), readFrames);
        if (got > 0) {
            SDL_AudioStreamPut(stream_, input_.data(),
                               static_cast<int>(got * channels_ * sizeof(float)));
        } else {
            fileEnded_ = true;
            SDL_AudioStreamFlush(stream_);
        }
    }
    const int bytes = SDL_AudioStreamGet(stream_, buffer_.data(), wanted);
    return bytes > 0 ? bytes / (2 * static_cast<int>(sizeof(float))) : 0;
}

void WaveSource::advance(float* out, int frames) {
    while (state() == State::Playing && frames > 0) {
        const int want = std::min(frames, maxPullFrames);
        const int got = pull(want);
        for (int i = 0; i < 2 * got; ++i)
            out[i] += buffer_[i];
        played_.store(playedFrames() + got, std::memory_order_relaxed);
        out += 2 * got;
        frames -= got;
        if (got < want) {
            setState(State::Finished);
            if (onEnd)
                onEnd(run_);
        }
    }
}

} // namespace media
