// Without any audio device (the driver forced on SDL does not exist, so even its silent
// driver is refused), songs still keep real time on the output's own clock: a waited "Play"
// returns when the song has played, and its end is reported.

#include "media/mci/mmcontrol.h"
#include "mediatest.h"
#include "platform/clock/realclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(SilentClock, AWaitedPlayEndsWithoutAnyAudioDevice) {
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    platform::Clock::install(std::make_unique<platform::RealClock>());
    mediatest::useSmallSoundFont();
    smf::Writer song(0, 500); // a tick is a millisecond
    song.addTrack().note(0, 300, 0, 60, 100);
    const QString path = mediatest::save(song, "short.mid");

    QWidget window;
    mci::MMControl control(&window);
    std::vector<std::int16_t> reports;
    control.Done = [&](std::int16_t code) { reports.push_back(code); };
    control.setDeviceType("Sequencer");
    control.setFileName(path);
    control.setNotify(false);
    control.setWait(true);
    control.setCommand("Open");
    // Should the wait never end, this stops it, and the test fails below.
    bool rescued = false;
    QTimer::singleShot(30000, &window, [&] {
        rescued = true;
        control.setCommand("Stop");
    });
    testing::internal::CaptureStderr();
    control.setNotify(true);
    control.setWait(true);
    control.setCommand("Play");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(rescued) << "the waited Play never returned";
    EXPECT_EQ(control.Mode(), mci::ModeStopped);
    EXPECT_NE(said.find("no audio device"), std::string::npos) << said;
    QElapsedTimer waited;
    waited.start();
    while (reports.empty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(reports, std::vector<std::int16_t>{mci::NotifySuccessful});
}

} // namespace
