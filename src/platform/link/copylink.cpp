#include "copylink.h"

#include "peeruser.h"
#include "runtimefolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cstdlib>

#include <unistd.h>

namespace platform {

namespace {

constexpr char Acknowledgement = '\x06';

// One name per configuration folder: copies that keep their settings apart (tests do) do
// not meet.
QString baseName() {
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (config.isEmpty())
        return QStringLiteral("cantivo");
    return QStringLiteral("cantivo-") +
           QString::fromLatin1(
               QCryptographicHash::hash(config, QCryptographicHash::Sha1).toHex().left(12));
}

void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

// The link of the running copy, closed when the program ends through exit().
CopyLink* runningLink = nullptr;

void closeRunningLink() {
    if (runningLink)
        runningLink->close();
}

} // namespace

CopyLink::CopyLink(QString folder) : CopyLink(std::move(folder), Limits{}) {}

CopyLink::CopyLink(QString folder, Limits limits)
    : folder_(folder.isEmpty() ? runtimeFolder() : std::move(folder)), base_(baseName()),
      limits_(limits) {}

CopyLink::~CopyLink() {
    close();
}

QString CopyLink::socketPath() const {
    return folder_ + "/" + base_ + ".socket";
}

QString CopyLink::lockPath() const {
    return folder_ + "/" + base_ + ".lock";
}

bool CopyLink::claimOrHandOver(const QByteArray& record) {
    if (folder_.isEmpty())
        return true;
    const QDeadlineTimer deadline(limits_.waitForRunningMs);
    for (;;) {
        switch (lock_.tryTake(lockPath())) {
        case CopyLock::Outcome::Taken:
            listen();
            return true;
        case CopyLock::Outcome::Unavailable:
            return true;
        case CopyLock::Outcome::HeldByAnother:
            break;
        }
        // The copy that holds the lock may not listen yet.
        if (handOver(record) != Delivery::NoListener || deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

bool CopyLink::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(MaxConnections);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection())
            accept(socket);
    });
    // The lock is ours, so a socket file found here was left by a copy that crashed.
    QLocalServer::removeServer(socketPath());
    if (!server_->listen(socketPath()))
        return false;
    if (!runningLink)
        std::atexit(closeRunningLink);
    runningLink = this;
    return true;
}

void CopyLink::close() {
    if (server_) {
        server_->close();
        QLocalServer::removeServer(socketPath());
        delete server_;
        server_ = nullptr;
    }
    lock_.release();
    if (runningLink == this)
        runningLink = nullptr;
}

void CopyLink::accept(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (connections_ >= MaxConnections || !peerIsSameUser(int(socket->socketDescriptor()))) {
        drop(socket);
        return;
    }
    ++connections_;
    connect(socket, &QObject::destroyed, this, [this] { --connections_; });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    // A sender that does not finish its record in time is dropped.
    QTimer::singleShot(limits_.readMs, socket, [socket] { drop(socket); });
    readFrom(socket);
}

void CopyLink::readFrom(QLocalSocket* socket) {
    if (socket->bytesAvailable() < 4)
        return;
    char header[4];
    socket->peek(header, 4);
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > MaxRecordBytes) {
        drop(socket);
        return;
    }
    if (socket->bytesAvailable() < 4 + static_cast<qint64>(length))
        return;
    socket->read(header, 4);
    const QByteArray record = socket->read(length);
    if (record.contains('\0')) {
        drop(socket);
        return;
    }
    // One record per connection.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    if (received)
        received(record);
    socket->write(&Acknowledgement, 1);
    socket->flush();
    socket->disconnectFromServer();
}

CopyLink::Delivery CopyLink::handOver(const QByteArray& record) {
    if (record.size() > qsizetype(MaxRecordBytes) || record.contains('\0'))
        return Delivery::Refused;
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(limits_.acknowledgeMs))
        return Delivery::NoListener;
    if (!peerIsSameUser(int(socket.socketDescriptor())))
        return Delivery::Refused;
    char header[4];
    qToBigEndian<quint32>(static_cast<quint32>(record.size()), header);
    socket.write(header, 4);
    socket.write(record);
    const QDeadlineTimer deadline(limits_.acknowledgeMs);
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired())
        socket.waitForBytesWritten(int(deadline.remainingTime()));
    while (socket.bytesAvailable() < 1 && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    char answer = 0;
    const bool acknowledged = socket.read(&answer, 1) == 1 && answer == Acknowledgement;
    socket.abort();
    return acknowledged ? Delivery::Delivered : Delivery::Refused;
}

} // namespace platform
