#pragma once
// The link between two copies of the program. The copy that takes the lock in the runtime
// folder runs and listens on a local socket beside it; a later copy waits (within a limit) for
// that socket, hands over one record (its command line) and ends. Both ends talk only to a
// peer of the same user.
//
// A record is a 32-bit big-endian length followed by that many bytes: the command line's
// bytes as given (names that are not UTF-8 keep their bytes); an empty record only asks the
// running copy to come to the front. Records are capped in length, hold no NUL byte and must
// arrive within a time limit; the receiver answers each one it takes with one byte.

#include "copylock.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

class CopyLink : public QObject {
public:
    static constexpr quint32 MaxRecordBytes = 64 * 1024;
    // Connections being read at once; more are dropped.
    static constexpr int MaxConnections = 8;

    struct Limits {
        // How long a later copy waits for the running copy's socket.
        int waitForRunningMs = 10000;
        // How long a sender waits for the acknowledgement.
        int acknowledgeMs = 5000;
        // How long the running copy waits for a whole record.
        int readMs = 5000;
    };

    enum class Delivery { Delivered, NoListener, Refused };

    // Files in folder (the runtime folder when none is given).
    explicit CopyLink(QString folder = {});
    CopyLink(QString folder, Limits limits);
    ~CopyLink() override;

    // Decides whether this copy runs. True: it holds the lock and listens (also when no lock
    // can be had at all, so that the program still runs). False: another copy runs and has
    // been handed the record, or did not answer within the limits; this copy ends.
    bool claimOrHandOver(const QByteArray& record);
    // One attempt to hand record to the copy that listens.
    Delivery handOver(const QByteArray& record);
    // Stops listening and removes the socket and the lock file.
    void close();

    // Each record taken (on the user-interface thread).
    std::function<void(const QByteArray& record)> received;

    QString socketPath() const;
    QString lockPath() const;

private:
    bool listen();
    void accept(QLocalSocket* socket);
    void readFrom(QLocalSocket* socket);

    QString folder_;
    QString base_;
    Limits limits_;
    CopyLock lock_;
    QLocalServer* server_ = nullptr;
    int connections_ = 0;
};

} // namespace platform
