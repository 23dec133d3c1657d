// "AVIVideo": a video in a window of its own, on Qt's GStreamer backend.

#include "mcitest.h"
#include "media/players/player.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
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

// Qt Multimedia comes in a module of the program's own; an install without it plays no video
// but says why.
TEST(VideoModule, MissingModuleFailsTheOpenWithItsName) {
    const QString clip = mediatest::saveAvi("clip.avi", 10, 10);
    const QByteArray appDir = qgetenv("CANTIVO_APP_DIR");
    QTemporaryDir empty;
    qputenv("CANTIVO_APP_DIR", empty.path().toUtf8() + '/');
    QString error;
    const std::unique_ptr<media::Player> missing = media::openPlayer("AVIVideo", clip, error);
    qputenv("CANTIVO_APP_DIR", appDir);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(error.contains("cantivo-video.so")) << error.toStdString();

    error.clear();
    const std::unique_ptr<media::Player> found = media::openPlayer("AVIVideo", clip, error);
    ASSERT_NE(found, nullptr) << error.toStdString();
    EXPECT_NEAR(found->lengthMs(), 1000, 100);
}

} // namespace
