// Real sound: songs played through the sound server, recorded from its output. Needs a
// PulseAudio server (the test set-up uses one with a null sink: PULSE_SINK=nullsink);
// without one the tests are skipped.

#include "media/audio/audioformat.h"
#include "media/engine.h"
#include "media/mci/mmcontrol.h"
#include "mediatest.h"
#include "platform/clock/realclock.h"
#include "platform/midiout/midiout.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <thread>

namespace {

struct Recording {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    double rms(int channel, double fromS, double toS) const {
        const std::size_t a = std::size_t(std::max(0.0, fromS) * rate);
        const std::size_t b = std::min(frames(), std::size_t(toS * rate));
        double sum = 0;
        for (std::size_t i = a; i < b; ++i)
            sum += double(samples[i * channels + channel]) * samples[i * channels + channel];
        return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
    }
};

// A 16-bit wave file as parec writes it; its data runs to the end of the file.
Recording readWave(const QString& path) {
    QFile file(path);
    Recording r;
    if (!file.open(QIODevice::ReadOnly))
        return r;
    const QByteArray b = file.readAll();
    auto le = [&](qsizetype at, int size) {
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= std::uint32_t(std::uint8_t(b[at + i])) << (8 * i);
        return v;
    };
    qsizetype pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const std::uint32_t size = le(pos + 4, 4);
        if (id == "fmt ") {
            r.channels = int(le(pos + 10, 2));
            r.rate = int(le(pos + 12, 4));
        } else if (id == "data") {
            for (qsizetype i = pos + 8; i + 1 < b.size(); i += 2)
                r.samples.push_back(float(std::int16_t(le(i, 2))) / 32768.0f);
            break;
        }
        pos += 8 + size;
    }
    return r;
}

class SoundOutput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!mediatest::soundServerRuns())
            GTEST_SKIP() << "no PulseAudio server is running";
        platform::Clock::install(std::make_unique<platform::RealClock>());
        mediatest::useSmallSoundFont();
    }

    // Plays a two-second song and records the sound server's output meanwhile.
    Recording playAndRecord() {
        smf::Writer song(0, 500); // a tick is a millisecond
        smf::Track& t = song.addTrack();
        t.program(0, 0, 19).program(0, 1, 19);
        t.controller(0, 0, 10, 0).controller(0, 1, 10, 127);
        for (int k : {48, 55, 60, 64})
            t.note(0, 2000, k == 48 ? 1 : 0, k, 110);
        const QString path = mediatest::save(song, "two-seconds.mid");
        const QString wav = mediatest::tempPath("recorded.wav");

        const QString sink = qEnvironmentVariable("PULSE_SINK");
        QProcess parec;
        parec.start("parec", {"-d", sink.isEmpty() ? "@DEFAULT_MONITOR@" : sink + ".monitor",
                              "--file-format=wav", wav});
        EXPECT_TRUE(parec.waitForStarted(5000));
        // Play only once the recording runs: a quarter of a second of it is on disk.
        QElapsedTimer starting;
        starting.start();
        while (QFileInfo(wav).size() < 44 + 44100 && starting.elapsed() < 10000)
            realWait(20);

        QWidget window;
        mci::MMControl control(&window);
        bool ended = false;
        control.Done = [&](std::int16_t code) { ended = code == mci::NotifySuccessful; };
        control.setDeviceType("Sequencer");
        control.setFileName(path);
        control.setNotify(false);
        control.setWait(true);
        control.setCommand("Open");
        control.setNotify(true);
        control.setCommand("Play");
        QElapsedTimer waited;
        waited.start();
        while (!ended && waited.elapsed() < 15000)
            realWait(20);
        EXPECT_TRUE(ended);
        realWait(2000);
        control.setCommand("Close");
        parec.terminate();
        parec.waitForFinished(5000);
        return readWave(wav);
    }

    static void realWait(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

// The first and the last 100 ms window whose level is above `threshold`, in seconds.
std::pair<double, double> soundingStretch(const Recording& r, double threshold) {
    double first = -1, last = -1;
    for (double s = 0; s + 0.1 <= double(r.frames()) / r.rate; s += 0.05) {
        if (std::max(r.rms(0, s, s + 0.1), r.rms(1, s, s + 0.1)) > threshold) {
            if (first < 0)
                first = s;
            last = s + 0.1;
        }
    }
    return {first, last};
}

TEST_F(SoundOutput, SongSoundsWhileItsNotesPlayAndSilenceFollows) {
    const Recording r = playAndRecord();
    ASSERT_GT(r.rate, 0);
    ASSERT_EQ(r.channels, 2);
    const auto [first, last] = soundingStretch(r, 0.01);
    ASSERT_GT(first, 0) << "nothing was heard, or the recording started late";
    // The notes last two seconds; the organ stops almost at once after them.
    EXPECT_NEAR(last - first, 2.0, 0.35);
    EXPECT_GT(r.rms(0, first + 0.5, first + 1.5), 0.03);
    EXPECT_GT(r.rms(1, first + 0.5, first + 1.5), 0.03);
    const double end = double(r.frames()) / r.rate;
    EXPECT_GT(end - last, 1.0);
    EXPECT_LT(r.rms(0, last + 0.5, end), 1e-3);
    EXPECT_LT(r.rms(1, last + 0.5, end), 1e-3);
}

TEST_F(SoundOutput, VolumeWordSilencesTheRightChannelOnly) {
    midiout::midiOutSetVolume(0, 0x0000FFFF);
    const Recording r = playAndRecord();
    midiout::midiOutSetVolume(0, 0xFFFFFFFF);
    ASSERT_EQ(r.channels, 2);
    const auto [first, last] = soundingStretch(r, 0.01);
    ASSERT_GE(first, 0) << "nothing was heard";
    EXPECT_GT(r.rms(0, first, last), 0.03);
    EXPECT_LT(r.rms(1, first, last), 1e-4);
}

} // namespace

namespace {

using Steady = std::chrono::steady_clock;

// The null sink's monitor recorded as it plays, 16-bit stereo: each frame's moment on the
// steady clock is taken from the earliest of many looks at the recording's length (the
// recorder writes a few milliseconds late, by an amount that varies).
class LiveRecording {
public:
    explicit LiveRecording(const QString& path) : path_(path) {
        const QString sink = qEnvironmentVariable("PULSE_SINK");
        parec_.start("parec",
                     {"-d", sink.isEmpty() ? "@DEFAULT_MONITOR@" : sink + ".monitor",
                      "--format=s16le", "--rate=44100", "--channels=2", "--latency-msec=10", path});
        EXPECT_TRUE(parec_.waitForStarted(5000));
    }
    ~LiveRecording() {
        parec_.terminate();
        parec_.waitForFinished(5000);
    }

    // Notes the length now; returns it in frames.
    qint64 look() {
        const qint64 frames = QFileInfo(path_).size() / 4;
        if (frames > 0) {
            const Steady::time_point start =
                Steady::now() - std::chrono::microseconds(frames * 1'000'000 / 44100);
            origin_ = origin_ ? std::min(*origin_, start) : start;
        }
        return frames;
    }
    qint64 frameAt(Steady::time_point t) const {
        return origin_
                   ? std::chrono::duration_cast<std::chrono::microseconds>(t - *origin_).count() *
                         44100 / 1'000'000
                   : 0;
    }
    Steady::time_point momentOf(qint64 frame) const {
        return *origin_ + std::chrono::microseconds(frame * 1'000'000 / 44100);
    }
    // Samples recorded so far, interleaved, in -1..1.
    std::vector<float> samples() const {
        QFile file(path_);
        std::vector<float> out;
        if (!file.open(QIODevice::ReadOnly))
            return out;
        const QByteArray b = file.readAll();
        out.reserve(std::size_t(b.size() / 2));
        for (qsizetype i = 0; i + 1 < b.size(); i += 2)
            out.push_back(float(std::int16_t(std::uint8_t(b[i]) | std::uint8_t(b[i + 1]) << 8)) /
                          32768.0f);
        return out;
    }

private:
    QString path_;
    QProcess parec_;
    std::optional<Steady::time_point> origin_;
};

// The louder channel's level over frames [from, to).
double level(const std::vector<float>& s, qint64 from, qint64 to) {
    const std::size_t frames = s.size() / 2;
    const auto a = std::size_t(std::max<qint64>(0, from));
    const auto b = std::min(frames, std::size_t(std::max<qint64>(0, to)));
    return b > a ? std::max(mediatest::rms(s, 0, a, b - a), mediatest::rms(s, 1, a, b - a)) : 0.0;
}

class HeardAtOnce : public SoundOutput {
protected:
    // Waits, looking at the recording, until `done` or `ms` have passed.
    template <typename Done> bool waitFor(LiveRecording& rec, Done done, int ms) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < ms) {
            rec.look();
            realWait(2);
        }
        return done();
    }

    // Opens the song in the control and plays it, without a report of its end.
    static void play(mci::MMControl& control, const QString& path) {
        control.setDeviceType("Sequencer");
        control.setFileName(path);
        control.setNotify(false);
        control.setCommand("Open");
        control.setCommand("Play");
    }
};

struct Command {
    const char* name;
    std::function<void(mci::MMControl&)> give;
};

} // namespace

// Stop, Pause, a seek and the volume's move are heard within 50 ms, whatever the stream holds
// queued: the song's organ chord sounds throughout its first ten seconds, and each command
// given after a second and a half of it silences it.
TEST_F(HeardAtOnce, StopPauseSeekAndVolumeAreHeardWithinFiftyMilliseconds) {
    smf::Writer song(0, 500);
    smf::Track& t = song.addTrack();
    t.program(0, 0, 19);
    for (int k : {48, 55, 60, 64})
        t.note(0, 10000, 0, k, 110);
    t.note(29900, 100, 0, 72, 1); // the song runs to 30 s, silent after the chord
    const QString path = mediatest::save(song, "long-chord.mid");
    const Command commands[] = {
        {"Stop", [](mci::MMControl& c) { c.setCommand("Stop"); }},
        {"Pause", [](mci::MMControl& c) { c.setCommand("Pause"); }},
        {"a seek",
         [](mci::MMControl& c) {
             c.setFrom(20000);
             c.setCommand("Play");
         }},
        {"the volume's move", [](mci::MMControl&) { midiout::midiOutSetVolume(0, 0); }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        LiveRecording rec(
            mediatest::tempPath(QStringLiteral("heard-%1.raw").arg(&command - commands)));
        ASSERT_TRUE(waitFor(
            rec, [&] { return rec.look() > 4410; }, 10000));
        QWidget window;
        mci::MMControl control(&window);
        play(control, path);
        // Played for a second and a half: the stream's queue is full.
        ASSERT_TRUE(waitFor(
            rec,
            [&] {
                const std::vector<float> s = rec.samples();
                const long long first = mediatest::firstLoudFrame(s, 0.05f);
                return first >= 0 && qint64(s.size() / 2) > first + 66150;
            },
            15000))
            << "nothing was heard";
        const Steady::time_point given = Steady::now();
        command.give(control);
        const qint64 at = rec.frameAt(given);
        ASSERT_TRUE(waitFor(
            rec, [&] { return rec.look() > at + 22050; }, 10000));
        const std::vector<float> s = rec.samples();
        const double before = level(s, at - 22050, at - 2205);
        const double after = level(s, at + 2205, at + 22050);
        EXPECT_GT(before, 0.03) << "the chord was not heard before the command";
        EXPECT_LT(after, before / 4) << "still heard 50 ms after the command";
        control.setCommand("Close");
        midiout::midiOutSetVolume(0, 0xFFFFFFFF);
    }
}

// The position's second changes within 100 ms of the moment the note that starts it is heard:
// a short loud note at each whole second.
TEST_F(HeardAtOnce, PositionsSecondChangesWithTheNoteHeardOnIt) {
    smf::Writer song(0, 500);
    smf::Track& t = song.addTrack();
    t.program(0, 0, 0);
    constexpr int seconds = 7;
    for (int k = 1; k < seconds; ++k)
        t.note(k * 1000, 80, 0, 72, 120);
    t.note(seconds * 1000, 50, 0, 72, 1);
    const QString path = mediatest::save(song, "seconds.mid");
    LiveRecording rec(mediatest::tempPath(QStringLiteral("seconds.raw")));
    ASSERT_TRUE(waitFor(
        rec, [&] { return rec.look() > 4410; }, 10000));
    QWidget window;
    mci::MMControl control(&window);
    play(control, path);
    // When the position first read each second.
    std::map<int, Steady::time_point> shown;
    QElapsedTimer waited;
    waited.start();
    while (int(shown.size()) < seconds - 1 && waited.elapsed() < 20000) {
        rec.look();
        const int second = control.Position() / 1000;
        if (second >= 1 && !shown.count(second))
            shown[second] = Steady::now();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const qint64 end = rec.frameAt(Steady::now());
    ASSERT_TRUE(waitFor(
        rec, [&] { return rec.look() >= end; }, 5000));
    control.setCommand("Close");
    const std::vector<float> s = rec.samples();
    // Each note's onset in the recording, in order.
    std::vector<qint64> onsets;
    const std::size_t frames = s.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        if (std::max(std::fabs(s[2 * i]), std::fabs(s[2 * i + 1])) > 0.05f &&
            (onsets.empty() || qint64(i) > onsets.back() + 22050))
            onsets.push_back(qint64(i));
    }
    ASSERT_GE(onsets.size(), std::size_t(seconds - 2)) << "the notes were not heard";
    for (int k = 2; k < seconds - 1 && std::size_t(k - 1) < onsets.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(shown.count(k));
        const auto heard = rec.momentOf(onsets[std::size_t(k - 1)]);
        const auto off = std::chrono::duration_cast<std::chrono::milliseconds>(shown[k] - heard);
        EXPECT_LT(std::abs(off.count()), 100) << "shown " << off.count() << " ms after heard";
    }
}

// The stream of our own plays, not SDL's, wherever a PulseAudio server takes streams: while a
// song plays, the queue the stream reports stays near its length (SDL's holds a period).
TEST_F(HeardAtOnce, OurStreamPlaysWithItsLongQueue) {
    smf::Writer song(0, 500);
    smf::Track& t = song.addTrack();
    t.program(0, 0, 19);
    t.note(0, 6000, 0, 60, 110);
    const QString path = mediatest::save(song, "queue.mid");
    LiveRecording rec(mediatest::tempPath(QStringLiteral("queue.raw")));
    ASSERT_TRUE(waitFor(
        rec, [&] { return rec.look() > 4410; }, 10000));
    QWidget window;
    mci::MMControl control(&window);
    play(control, path);
    ASSERT_TRUE(waitFor(
        rec, [&] { return mediatest::firstLoudFrame(rec.samples(), 0.05f) >= 0; }, 15000))
        << "nothing was heard";
    realWait(1000);
    int least = media::SampleRate, most = 0;
    for (int i = 0; i < 100; ++i) {
        const int queued = media::Engine::instance().latencyFrames();
        least = std::min(least, queued);
        most = std::max(most, queued);
        realWait(10);
    }
    control.setCommand("Close");
    EXPECT_GT(least, media::SampleRate / 20) << "the queue ran short, or SDL plays";
    EXPECT_LT(most, media::SampleRate * 6 / 10);
}
