// "AVIVideo": a video in a window of its own, on Qt's GStreamer backend.

#include "mcitest.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

using Video = mcitest::Control;

TEST_F(Video, OpenKnowsTheLengthAndPlayReachesTheEnd) {
    open(mediatest::saveAvi("clip.avi", 10, 10), "AVIVideo");
    ASSERT_EQ(mci->Mode(), mci::ModeStopped);
    EXPECT_EQ(qgetenv("QT_MEDIA_BACKEND"), "gstreamer");
    EXPECT_NEAR(mci->Length(), 1000, 100);
    command("Play", true, false);
    EXPECT_EQ(mci->Mode(), mci::ModePlaying);
    // Video plays in real time, whatever the clock.
    QElapsedTimer waited;
    waited.start();
    while (done.empty() && waited.elapsed() < 10000) {
        QTest::qWait(20);
        testsupport::advance(0);
    }
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
}

TEST_F(Video, FileThatIsNoVideoFailsTheOpen) {
    open(mediatest::saveBytes({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "bad.avi"),
         "AVIVideo");
    EXPECT_EQ(mci->Mode(), mci::ModeNotOpen);
}

} // namespace
