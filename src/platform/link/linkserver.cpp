#include "linkserver.h"

#include "linkrecord.h"
#include "peeruser.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// How long the taking of connections pauses when the process has no descriptor to spare.
constexpr int RetryAcceptMs = 100;

// One sender: its bytes until a whole record has come, then the answer.
class Connection : public QObject {
public:
    Connection(int fd, int readMs, LinkServer::Receiver received, QObject* parent)
        : QObject(parent), fd_(fd), received_(std::move(received)),
          notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
        connect(notifier_, &QSocketNotifier::activated, this, [this] { read(); });
        QTimer::singleShot(readMs, this, [this] { finish(); });
        // Most senders have sent their record by the time they are taken.
        read();
    }
    ~Connection() override {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    void read() {
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                bytes_.append(buffer, n);
                if (bytes_.size() >= linkrecord::HeaderBytes) {
                    const quint32 length = linkrecord::lengthOf(bytes_.constData());
                    if (length > linkrecord::MaxBytes)
                        return finish();
                    if (bytes_.size() >= linkrecord::HeaderBytes + qsizetype(length))
                        return answer(length);
                }
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // The sender went away before its record was whole.
            return finish();
        }
    }

    void answer(quint32 length) {
        const QByteArray record = bytes_.mid(linkrecord::HeaderBytes, length);
        if (record.contains('\0'))
            return finish();
        // A sender that has given up gets nothing, and its record is not taken: it has said
        // that the hand-over failed.
        const bool answered =
            ::send(fd_, &linkrecord::Acknowledgement, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
        const LinkServer::Receiver received = received_;
        finish();
        if (answered && received)
            received(record);
    }

    void finish() {
        notifier_->setEnabled(false);
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        deleteLater();
    }

    int fd_;
    LinkServer::Receiver received_;
    QSocketNotifier* notifier_;
    QByteArray bytes_;
};

} // namespace

LinkServer::LinkServer(int listeningFd, int readMs, Receiver received, QObject* parent)
    : QObject(parent), listeningFd_(listeningFd), readMs_(readMs), received_(std::move(received)),
      notifier_(new QSocketNotifier(listeningFd, QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptAll(); });
    // Senders that connected before the server was made wait in the socket's queue.
    acceptAll();
}

LinkServer::~LinkServer() {
    notifier_->setEnabled(false);
}

void LinkServer::acceptAll() {
    for (;;) {
        const int fd = ::accept4(listeningFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            take(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of descriptors or memory: the senders wait in the queue until some are free.
        notifier_->setEnabled(false);
        QTimer::singleShot(RetryAcceptMs, this, [this] {
            notifier_->setEnabled(true);
            acceptAll();
        });
        return;
    }
}

void LinkServer::take(int fd) {
    if (!peerIsSameUser(fd)) {
        ::close(fd);
        return;
    }
    new Connection(fd, readMs_, received_, this); // deletes itself when done
}

} // namespace platform
