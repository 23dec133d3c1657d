// Requests from outside to end the program: signals and the session manager's order to quit.
#include "platform/session/shutdownrequest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(ShutdownRequest, EachSignalAndTheOrderToQuitReachTheHandlerFromTheEventLoop) {
    // A signal before the program can take it is kept.
    platform::catchShutdownSignals();
    EXPECT_FALSE(platform::shutdownRequested());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(platform::shutdownRequested());

    int requests = 0;
    QEventLoop loop;
    platform::onShutdownRequest([&] {
        ++requests;
        loop.quit();
    });
    EXPECT_EQ(requests, 0);
    const auto waitForOne = [&] {
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    };
    waitForOne();
    EXPECT_EQ(requests, 1);
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
        ASSERT_EQ(std::raise(signal), 0);
        waitForOne();
    }
    EXPECT_EQ(requests, 4);

    // The session manager's order to quit: the program's own end, never the application's.
    QEvent quit(QEvent::Quit);
    EXPECT_TRUE(QCoreApplication::sendEvent(QCoreApplication::instance(), &quit));
    EXPECT_EQ(requests, 5);
}

} // namespace
