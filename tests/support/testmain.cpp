// Every test binary runs with a QApplication on the offscreen platform and the manual clock,
// and with its own configuration folder, so that no test reads or writes the user's files. The
// program's files come from the build's app folder unless CANTIVO_APP_DIR names another.
#include "childprocess.h"
#include "modalanswer.h"

#include "platform/clock/manualclock.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fails a test that leaves an answer for a modal window that never opened.
class NoAnswerLeftPending : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        EXPECT_EQ(testsupport::dropPendingModalAnswers(), 0)
            << "answers were left waiting for modal windows that never opened";
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_STATE_HOME", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("CANTIVO_APP_DIR"))
        qputenv("CANTIVO_APP_DIR", CANTIVO_BUILT_APP_DIR);
    // The small General MIDI font keeps the many tests that play songs quick.
    const char* smallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (qEnvironmentVariableIsEmpty("CANTIVO_SOUNDFONT") && QFile::exists(smallFont))
        qputenv("CANTIVO_SOUNDFONT", smallFont);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::Clock::install(std::make_unique<platform::ManualClock>());
    if (const std::optional<int> code = testsupport::runRequestedChild(argc, argv))
        return *code;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoAnswerLeftPending);
    return RUN_ALL_TESTS();
}
