/*
 * Hands one record to the listening copy and reports how that went. The record and the address are
 * checked first; then a connection is made, the peer's user is compared, the framed record is sent
 * and a one-byte answer awaited. One deadline covers the connection attempts, the sending and the
 * wait for the answer. The socket never blocks, so waiting happens only in poll or in a short
 * sleep between attempts.
 */
#include "linksender.h"

#include "linkaddress.h"
#include "linkrecord.h"
#include "peeruser.h"
#include "systemerror.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

class Deadline {
public:
    // The steady clock keeps the deadline right when the system's time is changed.
    explicit Deadline(int ms) : end_(Clock::now() + std::chrono::milliseconds(ms)) {}
    bool expired() const { return Clock::now() >= end_; }
    int remainingMs() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()).count();
        // Never negative, because poll takes a negative timeout as no limit at all.
        return left > 0 ? int(left) : 0;
    }

private:
    Clock::time_point end_;
};

// Owns one descriptor, so every return from sendRecord and every new connection attempt closes it.
class Socket {
public:
    Socket() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket() {
        if (fd >= 0)
            ::close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    const int fd;
};

HandOverResult notDelivered(const QString& reason) {
    return {Delivery::NotDelivered, reason};
}

// Waits until fd is ready for events; false when the deadline passed first.
bool waitFor(int fd, short events, const Deadline& deadline) {
    // A signal only restarts the wait with the time that is left. An error or a hang-up also
    // counts as ready; the send or recv that follows reports it.
    for (;;) {
        pollfd wait{fd, events, 0};
        const int n = ::poll(&wait, 1, deadline.remainingMs());
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

HandOverResult sendRecord(const QString& socketPath, const QByteArray& record, int timeoutMs) {
    // The server closes the connection without an answer on a longer record or one with a NUL
    // byte, so both are refused here, where the reason can be told.
    if (record.size() > qsizetype(linkrecord::MaxBytes))
        return notDelivered(QStringLiteral("it is too long (%1 bytes; at most %2)")
                                .arg(record.size())
                                .arg(linkrecord::MaxBytes));
    if (record.contains('\0'))
        return notDelivered(QStringLiteral("it holds a NUL byte"));
    LinkAddress address;
    if (!toLinkAddress(socketPath, address))
        return notDelivered(QStringLiteral("the socket's path is too long: ") + socketPath);

    const Deadline deadline(timeoutMs);
    // A listener whose queue of connections is full takes more in a moment.
    for (;;) {
        Socket socket;
        if (socket.fd < 0)
            return notDelivered(systemError(errno));
        if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address.address),
                      address.size) != 0) {
            // Kept at once, since later calls may overwrite errno.
            const int e = errno;
            if (e == EINTR || e == EAGAIN) {
                if (deadline.expired())
                    return notDelivered(
                        QStringLiteral("the running copy takes no more connections"));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            // Any other failure, such as a missing socket file or a refused connection, means that
            // nobody listens there; the caller can tell this from a record that was not taken.
            return {Delivery::NoListener, systemError(e)};
        }
        // Checked before the first byte goes out, so another user's listener never sees the
        // command line.
        if (!peerIsSameUser(socket.fd))
            return notDelivered(QStringLiteral("the socket %1 is not this user's").arg(socketPath));

        const QByteArray bytes = linkrecord::framed(record);
        // A send may take only a part: of a 5-byte record framed to 9 bytes, 6 may go first and
        // the last 3 in the next round. MSG_NOSIGNAL turns a closed peer into an error instead of
        // a signal that would end the program.
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(socket.fd, bytes.constData() + sent,
                                     size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n >= 0) {
                sent += n;
            } else if (errno == EAGAIN) {
                if (!waitFor(socket.fd, POLLOUT, deadline))
                    return notDelivered(QStringLiteral("the running copy did not take the "
                                                       "command line within %1 s")
                                            .arg(timeoutMs / 1000.0));
            } else if (errno != EINTR) {
                return notDelivered(QStringLiteral("the running copy closed the link: ") +
                                    systemError(errno));
            }
        }
        for (;;) {
            if (!waitFor(socket.fd, POLLIN, deadline))
                return notDelivered(
                    QStringLiteral("no acknowledgement from the running copy within %1 s")
                        .arg(timeoutMs / 1000.0));
            char answer = 0;
            const ssize_t n = ::recv(socket.fd, &answer, 1, 0);
            if (n == 1 && answer == linkrecord::Acknowledgement)
                return {Delivery::Delivered, {}};
            // Zero bytes mean that the peer closed its end; a byte other than the acknowledgement
            // is treated the same way.
            if (n == 1 || n == 0)
                return notDelivered(
                    QStringLiteral("the running copy closed the link without acknowledging"));
            if (errno != EINTR && errno != EAGAIN)
                return notDelivered(QStringLiteral("the running copy closed the link: ") +
                                    systemError(errno));
        }
    }
}

} // namespace platform
