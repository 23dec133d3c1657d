// Every test binary runs with a QApplication on the offscreen platform and the manual clock,
// and with its own configuration folder, so that no test reads or writes the user's files. The
// program's files come from the build's app folder unless CANTIVO_APP_DIR names another.
#include "platform/clock/manualclock.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                       : qgetenv("QT_QPA_PLATFORM"));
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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
