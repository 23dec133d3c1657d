// The program's folder, asked for before the application object exists (the sound font's
// search starts that early) and after: this binary has no application object of its own
// until the test makes one.

#include "platform/apppath/apppath.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(AppPath, IsTheSameFolderBeforeAndAfterTheApplicationObjectIsMade) {
    ::unsetenv("CANTIVO_APP_DIR");
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const QString before = platform::AppPath();
    int argc = 1;
    char name[] = "platform_apppath_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString after = platform::AppPath();
    EXPECT_EQ(before, after);
    EXPECT_EQ(after, QCoreApplication::applicationDirPath() + '/');
}

} // namespace
