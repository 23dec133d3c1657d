/*
 * Builds the wave and AVI files that the media tests play, byte by byte in memory, and measures
 * the sound they capture. Every file written here goes through saveBytes into one temporary folder
 * shared by the whole test binary, so the same name gives the same path in each test. The
 * measuring functions take interleaved stereo samples and count in frames, two samples to a frame.
 */
#include "mediatest.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace mediatest {

namespace {
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}
} // namespace

QString tempPath(const QString& name) {
    return folder().filePath(name);
}

QString save(const smf::Writer& song, const QString& name) {
    return saveBytes(song.bytes(), name);
}

QString saveBytes(const smf::Bytes& bytes, const QString& name) {
    const QString path = tempPath(name);
    smf::saveBytes(path, bytes);
    return path;
}

QString saveWave(const QString& name, int rate, int channels, int ms, double hz, double amplitude) {
    // The product is taken in 64 bits, since a minute at 48000 Hz would already overflow an int. A
    // part of a frame is dropped: 1 ms at 22050 Hz gives 22 frames.
    const std::uint32_t frames = std::uint32_t(std::int64_t(rate) * ms / 1000);
    const std::uint32_t dataSize = frames * std::uint32_t(channels) * 2;
    smf::Bytes b;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(t[i]));
    };
    // Lowest byte first, as RIFF wants it: 44100 (0xAC44) in four bytes is 44 AC 00 00.
    auto le = [&](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    };
    tag("RIFF");
    // The RIFF size leaves out its own eight bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36. The data is always of even size, so no padding byte is needed.
    le(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    le(16, 4);
    le(1, 2);
    le(std::uint32_t(channels), 2);
    le(std::uint32_t(rate), 4);
    le(std::uint32_t(rate * channels * 2), 4);
    le(std::uint32_t(channels * 2), 2);
    le(16, 2);
    tag("data");
    le(dataSize, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The amplitude may not go beyond 32767, or the peaks would no longer fit the 16 bits.
        const auto v = std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c)
            le(std::uint16_t(v), 2);
    }
    return saveBytes(b, name);
}

namespace {

// Writes nested chunks whose sizes are not known until their contents are there: open() leaves a
// gap for the size and close() fills it in. Inner chunks must be closed before the outer one,
// whose size counts them.
struct Riff {
    smf::Bytes b;
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(t[i]));
    }
    void le(std::uint32_t v, int size = 4) {
        for (int i = 0; i < size; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    }
    // Starts a chunk; returns where its size goes.
    std::size_t open(const char* id, const char* listType = nullptr) {
        tag(id);
        const std::size_t at = b.size();
        le(0);
        if (listType)
            tag(listType);
        return at;
    }
    // The size counts what follows the size field, a list's type included. The padding byte of an
    // odd chunk is added after the size is taken, so only the enclosing chunks count it.
    void close(std::size_t at) {
        const std::uint32_t size = std::uint32_t(b.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            b[at + i] = std::uint8_t(size >> (8 * i));
        if (b.size() & 1)
            b.push_back(0);
    }
};

} // namespace

QString saveAvi(const QString& name, int frames, int fps) {
    const int w = 64, h = 48;
    // Rows of a DIB are padded to a multiple of four bytes. At 64 pixels a row has 192 bytes and
    // needs no padding; another width might.
    const std::uint32_t frameBytes = w * h * 3;
    Riff r;
    const std::size_t riff = r.open("RIFF", "AVI ");
    const std::size_t hdrl = r.open("LIST", "hdrl");
    const std::size_t avih = r.open("avih");
    // Microseconds per frame, rounded down: 100000 at 10 fps, 33333 at 30. The stream header below
    // gives the rate exactly, as fps over a scale of 1. A rate of zero would divide by zero.
    r.le(1000000 / fps);
    r.le(frameBytes * fps);
    r.le(0);
    r.le(0x10); // has an index
    r.le(std::uint32_t(frames));
    r.le(0);
    r.le(1);
    r.le(frameBytes);
    r.le(w);
    r.le(h);
    for (int i = 0; i < 4; ++i)
        r.le(0);
    r.close(avih);
    const std::size_t strl = r.open("LIST", "strl");
    const std::size_t strh = r.open("strh");
    r.tag("vids");
    r.tag("DIB ");
    r.le(0);
    r.le(0, 2);
    r.le(0, 2);
    r.le(0);
    r.le(1);
    r.le(std::uint32_t(fps));
    r.le(0);
    r.le(std::uint32_t(frames));
    r.le(frameBytes);
    r.le(0xFFFFFFFF);
    r.le(0);
    r.le(0, 2);
    r.le(0, 2);
    r.le(w, 2);
    r.le(h, 2);
    r.close(strh);
    const std::size_t strf = r.open("strf");
    r.le(40);
    r.le(w);
    r.le(h);
    r.le(1, 2);
    r.le(24, 2);
    r.le(0);
    r.le(frameBytes);
    for (int i = 0; i < 4; ++i)
        r.le(0);
    r.close(strf);
    r.close(strl);
    r.close(hdrl);
    const std::size_t movi = r.open("LIST", "movi");
    // Index offsets count from the list's "movi" tag, which follows the four size bytes. The first
    // frame is thus at 4 and the second at 4 + 8 + 9216 = 9228.
    const std::size_t moviStart = movi + 4;
    std::vector<std::uint32_t> offsets;
    for (int f = 0; f < frames; ++f) {
        offsets.push_back(std::uint32_t(r.b.size() - moviStart));
        const std::size_t chunk = r.open("00db");
        for (std::uint32_t i = 0; i < frameBytes; ++i)
            r.b.push_back(std::uint8_t((i + f * 7) & 0xFF));
        r.close(chunk);
    }
    r.close(movi);
    const std::size_t idx = r.open("idx1");
    for (std::uint32_t offset : offsets) {
        r.tag("00db");
        r.le(0x10);
        r.le(offset);
        r.le(frameBytes);
    }
    r.close(idx);
    r.close(riff);
    return saveBytes(r.b, name);
}

void useSmallSoundFont() {
    // A variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty("CANTIVO_SOUNDFONT"))
        qputenv("CANTIVO_SOUNDFONT", smallSoundFont);
}

double rms(const std::vector<float>& frames, int channel, std::size_t first, std::size_t count) {
    double sum = 0;
    std::size_t n = 0;
    // The window is cut at the end of the capture and the mean taken over the frames really read.
    // A window wholly past the end gives 0, just as silence does.
    for (std::size_t i = first; i < first + count && 2 * i + 1 < frames.size(); ++i, ++n)
        sum += double(frames[2 * i + channel]) * frames[2 * i + channel];
    return n ? std::sqrt(sum / n) : 0.0;
}

long long firstLoudFrame(const std::vector<float>& frames, float threshold) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (std::fabs(frames[i]) > threshold)
            return static_cast<long long>(i / 2);
    }
    return -1;
}

bool soundServerRuns() {
    QProcess pactl;
    pactl.setStandardOutputFile(QProcess::nullDevice());
    pactl.setStandardErrorFile(QProcess::nullDevice());
    pactl.start("pactl", {"info"});
    // A pactl that cannot be started, crashes or takes over ten seconds counts as no server.
    return pactl.waitForFinished(10000) && pactl.exitStatus() == QProcess::NormalExit &&
           pactl.exitCode() == 0;
}

} // namespace mediatest
