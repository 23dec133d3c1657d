// Without any audio output (the driver that SDL is told to use does not exist, so our own
// stream is not tried), a song's start fails as a device that does not play: the mode stays,
// the failure is reported, and standard error says why. Once an output can be opened again,
// the next start opens it and the song plays to its end.

#include "media/mci/mmcontrol.h"
#include "mediatest.h"
#include "platform/clock/realclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NoOutput : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::install(std::make_unique<platform::RealClock>());
        mediatest::useSmallSoundFont();
        smf::Writer song(0, 500); // a tick is a millisecond
        song.addTrack().note(0, 300, 0, 60, 100);
        control.Done = [this](std::int16_t code) { reports.push_back(code); };
        control.setDeviceType("Sequencer");
        control.setFileName(mediatest::save(song, "short.mid"));
        control.setNotify(false);
        control.setWait(true);
        control.setCommand("Open");
        // Should a waited Play never return, this ends it, and the test fails below.
        QTimer::singleShot(30000, &window, [this] {
            rescued = true;
            control.setCommand("Stop");
        });
    }

    // A waited Play with its end reported; returns what standard error got meanwhile.
    std::string play() {
        testing::internal::CaptureStderr();
        control.setNotify(true);
        control.setWait(true);
        control.setCommand("Play");
        return testing::internal::GetCapturedStderr();
    }

    void waitForReport() {
        QElapsedTimer waited;
        waited.start();
        while (reports.empty() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

    QWidget window;
    mci::MMControl control{&window};
    std::vector<std::int16_t> reports;
    bool rescued = false;
};

TEST_F(NoOutput, ASongStartFailsAndTheNextStartTriesTheOutputAgain) {
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    std::string said = play();
    EXPECT_FALSE(rescued) << "the waited Play never returned";
    EXPECT_EQ(control.Mode(), mci::ModeStopped);
    EXPECT_NE(said.find("no audio output could be opened"), std::string::npos) << said;
    waitForReport();
    EXPECT_EQ(reports, std::vector<std::int16_t>{mci::NotifyFailure});

    // Tried again, and still missing: the same failure, said only once.
    reports.clear();
    said = play();
    EXPECT_EQ(control.Mode(), mci::ModeStopped);
    EXPECT_EQ(said.find("no audio output could be opened"), std::string::npos) << said;
    waitForReport();
    EXPECT_EQ(reports, std::vector<std::int16_t>{mci::NotifyFailure});

    // The sound server can be reached again.
    qunsetenv("SDL_AUDIODRIVER");
    if (!mediatest::soundServerRuns())
        GTEST_SKIP() << "no PulseAudio server is running to come back";
    reports.clear();
    play();
    EXPECT_FALSE(rescued) << "the waited Play never returned";
    waitForReport();
    EXPECT_EQ(reports, std::vector<std::int16_t>{mci::NotifySuccessful});
}

} // namespace
