// Real sound: songs played through the sound server, recorded from its output. Needs a
// PulseAudio server (the test set-up uses one with a null sink: PULSE_SINK=nullsink);
// without one the tests are skipped.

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

#include <cmath>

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
        QProcess pactl;
        pactl.setStandardOutputFile(QProcess::nullDevice());
        pactl.setStandardErrorFile(QProcess::nullDevice());
        pactl.start("pactl", {"info"});
        if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit ||
            pactl.exitCode() != 0)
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
