#pragma once
// The link between two copies of the program: the first copy listens on a local socket that
// only its user can reach; a later copy connects, hands over one record (its command line) and
// ends. Each record is a 32-bit big-endian length followed by that many bytes of UTF-8; the
// receiver answers each record with one byte.

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

class CopyLink : public QObject {
public:
    // Records longer than this are refused and their connection dropped.
    static constexpr quint32 MaxRecordBytes = 64 * 1024;

    CopyLink();
    ~CopyLink() override;

    // Tries to reach a running copy and hand it `record`. True when a copy answered; false when
    // none runs.
    static bool handOver(const QString& record, int timeoutMs = 3000);
    // Starts listening for later copies. False when the socket cannot be made.
    bool listen();
    // Receives each record handed over (on the user-interface thread).
    std::function<void(const QString& record)> received;

    static QString socketName();

private:
    void readFrom(QLocalSocket* socket);

    QLocalServer* server_;
};

} // namespace platform
