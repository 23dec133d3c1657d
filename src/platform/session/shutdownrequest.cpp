/*
 * Turns termination signals and the application's Quit event into calls of the program's handler.
 * A signal sets a flag and puts a byte into a pipe, whose read end wakes a socket notifier in the
 * event loop; a Quit event is caught by an event filter instead. Both ways set `requested`, which
 * stays set.
 */
#include "shutdownrequest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t requested = 0;

extern "C" void onSignal(int) {
    // write may change errno, which the interrupted code might be about to read.
    const int saved = errno;
    requested = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// The session manager's order to quit reaches the application as a Quit event; taken here,
// it never closes the windows one by one, which would ask the exit question.
class QuitOrder : public QObject {
public:
    QuitOrder(std::function<void()> handler, QObject* parent)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target != QCoreApplication::instance() || event->type() != QEvent::Quit)
            return false;
        requested = 1;
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

} // namespace

void catchShutdownSignals() {
    // A second call finds the pipe in place and changes nothing. Both ends are non-blocking, so a
    // full pipe cannot stall the signal handler.
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

bool shutdownRequested() {
    return requested != 0;
}

void onShutdownRequest(std::function<void()> handler) {
    catchShutdownSignals();
    QCoreApplication* app = QCoreApplication::instance();
    if (signalPipe[0] >= 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, app);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler] {
            char bytes[16];
            // Emptying the pipe keeps the notifier from firing again for old bytes; signals close
            // together may therefore share one handler call.
            while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            handler();
        });
    }
    app->installEventFilter(new QuitOrder(std::move(handler), app));
}

} // namespace platform
