#include "copylink.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <unistd.h>

namespace platform {

// One name per user and configuration folder: copies that keep their settings apart (tests
// do) do not meet.
QString CopyLink::socketName() {
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString name = QStringLiteral("cantivo-%1").arg(getuid());
    if (config.isEmpty())
        return name;
    return name + "-" +
           QString::fromLatin1(
               QCryptographicHash::hash(config, QCryptographicHash::Sha1).toHex().left(12));
}

CopyLink::CopyLink() : server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readFrom(socket);
        }
    });
}

CopyLink::~CopyLink() = default;

bool CopyLink::listen() {
    if (server_->listen(socketName()))
        return true;
    // A socket left behind by a copy that ended without closing it.
    QLocalServer::removeServer(socketName());
    return server_->listen(socketName());
}

void CopyLink::readFrom(QLocalSocket* socket) {
    while (socket->bytesAvailable() >= 4) {
        char header[4];
        socket->peek(header, 4);
        const quint32 length = qFromBigEndian<quint32>(header);
        if (length > MaxRecordBytes) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < 4 + static_cast<qint64>(length))
            return;
        socket->read(header, 4);
        const QString record = QString::fromUtf8(socket->read(length));
        socket->write("\x06", 1);
        socket->flush();
        if (received)
            received(record);
    }
}

bool CopyLink::handOver(const QString& record, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray bytes = record.toUtf8().left(MaxRecordBytes);
    char header[4];
    qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), header);
    socket.write(header, 4);
    socket.write(bytes);
    socket.flush();
    // The acknowledgement tells that the running copy took the record.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
    }
    socket.disconnectFromServer();
    return true;
}

} // namespace platform
