#pragma once
// The running copy's side of the link: takes the connections on a listening local socket and
// reads one record from each. A connection of another user is closed unread; one that does
// not bring a whole record in time, or breaks the rules of a record, is closed without an
// answer. Each connection has its own deadline, so slow or stalled senders never keep others
// out, and a lack of file descriptors only pauses the taking of new connections.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace platform {

class LinkServer : public QObject {
public:
    using Receiver = std::function<void(const QByteArray& record)>;

    // Serves the listening socket listeningFd (not taken over: the caller closes it after this
    // server is gone). received gets each record that was acknowledged.
    LinkServer(int listeningFd, int readMs, Receiver received, QObject* parent = nullptr);
    ~LinkServer() override;

private:
    void acceptAll();
    void take(int fd);

    int listeningFd_;
    int readMs_;
    Receiver received_;
    QSocketNotifier* notifier_;
};

} // namespace platform
