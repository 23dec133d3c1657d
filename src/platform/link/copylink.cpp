/*
 * Lets one copy of the program hold a lock and has later copies send it their command line over a
 * Unix socket. claimOrHandOver() tries the lock: the winner calls listen(), which writes the
 * socket's address into the lock file, and a loser reads that address and sends its record there.
 * serve() then passes the listening descriptor to a LinkServer, and connections made before that
 * wait in the socket's queue. close() undoes all of it and also runs at exit through runningLink.
 */
#include "copylink.h"

#include "linkaddress.h"
#include "linkname.h"
#include "linksender.h"
#include "linkserver.h"
#include "runtimefolder.h"
#include "systemerror.h"

#include "platform/apppath/apppath.h"
#include "platform/convert/filenames.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString SocketSuffix = QStringLiteral(".socket");
const QString LockSuffix = QStringLiteral(".lock");
const QString NotHandedOver =
    QStringLiteral("cannot hand the command line over to the running copy: ");

// The link of the running copy, closed when the program ends through exit().
CopyLink* runningLink = nullptr;

void closeRunningLink() {
    if (runningLink)
        runningLink->close();
}

// The lock file goes into this folder, so the folder is created before its path is resolved.
QString settingsFolder() {
    QDir().mkpath(ConfigPath());
    return convert::nameFromBytes(resolvedPath(convert::nameToBytes(ConfigPath())));
}

// A name of the abstract namespace that nobody can guess, so nobody can take it first.
QString abstractSocketName(const QString& base) {
    const quint64 token = QRandomGenerator::system()->generate64();
    // The number is padded to 16 hexadecimal digits: a token of 255 ends the name in
    // "-00000000000000ff".
    return QStringLiteral("@%1-%2").arg(base).arg(token, 16, 16, QChar(u'0'));
}

} // namespace

CopyLink::CopyLink()
    : CopyLink(
          settingsFolder(),
          runtimeFolder(convert::nameToBytes(linkBaseName(ConfigPath()) + SocketSuffix).size()),
          Limits{}) {}

CopyLink::CopyLink(QString folder, Limits limits) : CopyLink(folder, folder, limits) {}

// Without a socket folder the socket gets an abstract name, which differs from run to run; others
// learn it only from the lock file. socketPath_ is built from base_, so base_ has to be declared
// before it in the class.
CopyLink::CopyLink(QString lockFolder, QString socketFolder, Limits limits)
    : base_(linkBaseName(ConfigPath())), lockFolder_(std::move(lockFolder)),
      socketPath_(socketFolder.isEmpty() ? abstractSocketName(base_)
                                         : socketFolder + "/" + base_ + SocketSuffix),
      limits_(limits) {}

CopyLink::~CopyLink() {
    close();
}

QString CopyLink::socketPath() const {
    return socketPath_;
}

QString CopyLink::lockPath() const {
    return lockFolder_ + "/" + base_ + LockSuffix;
}

// Claims made with true are for a copy that goes on running, with a text when the link could not
// be set up. Claims made with false mean that another copy holds the lock; their text is empty
// when the record was delivered.
CopyLink::Claim CopyLink::claimOrHandOver(const QByteArray& record) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits_.waitForRunningMs);
    for (;;) {
        switch (lock_.tryTake(lockPath())) {
        case CopyLock::Outcome::Taken: {
            if (!runningLink)
                std::atexit(closeRunningLink);
            // Set before listen(), so that the exit handler releases the lock even when listening
            // fails.
            runningLink = this;
            const QString why = listen();
            if (why.isEmpty())
                return {};
            return {true, QStringLiteral("cannot listen on %1 (%2); later copies cannot hand "
                                         "their songs over")
                              .arg(socketPath(), why)};
        }
        case CopyLock::Outcome::Unavailable: {
            // Saved at once, because building the message may change errno.
            const int e = errno;
            return {true, QStringLiteral("cannot lock %1 (%2); this copy runs without looking "
                                         "for another")
                              .arg(lockPath(), systemError(e))};
        }
        case CopyLock::Outcome::HeldByAnother:
            break;
        }
        // The copy that holds the lock writes where it listens a moment after taking it.
        const QString listening = convert::nameFromBytes(CopyLock::written(lockPath()));
        const HandOverResult sent =
            listening.isEmpty()
                ? HandOverResult{Delivery::NoListener, QStringLiteral("it has not said where")}
                : sendRecord(listening, record, limits_.acknowledgeMs);
        if (sent.delivery == Delivery::Delivered)
            return {false, {}};
        // Only a missing listener is worth another try; this outcome is final, and the deadline is
        // not awaited.
        if (sent.delivery == Delivery::NotDelivered)
            return {false, NotHandedOver + sent.reason};
        // It listens a moment after taking the lock, or has just ended.
        if (std::chrono::steady_clock::now() >= deadline)
            return {false,
                    NotHandedOver + QStringLiteral("it holds %1 but does not listen%2 (%3)")
                                        .arg(lockPath(),
                                             listening.isEmpty() ? QString() : " on " + listening,
                                             sent.reason)};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Returns an empty string on success, else the reason. Until the end the descriptor is local, and
// each failure closes it, so listeningFd_ is set only for a socket whose address has been written.
QString CopyLink::listen() {
    LinkAddress address;
    if (!toLinkAddress(socketPath(), address))
        return QStringLiteral("the path is too long");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return systemError(errno);
    const bool file = isFileAddress(socketPath());
    const QByteArray path = convert::nameToBytes(socketPath());
    // The lock is ours, so a socket file found here was left by a copy that crashed.
    if (file)
        ::unlink(path.constData());
    // bind fails on a path that already exists, which is why the old file had to go first.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address.address), address.size) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        const int e = errno;
        ::close(fd);
        return systemError(e);
    }
    if (file)
        ::chmod(path.constData(), 0600);
    // Written only after listen() has succeeded, so a copy that reads the address finds a socket
    // that takes connections.
    if (!lock_.write(convert::nameToBytes(socketPath()))) {
        const int e = errno;
        ::close(fd);
        if (file)
            ::unlink(path.constData());
        return QStringLiteral("cannot write where into %1: %2").arg(lockPath(), systemError(e));
    }
    listeningFd_ = fd;
    return {};
}

// Does nothing when listening failed or a server already runs, so a second callback is ignored.
void CopyLink::serve(std::function<void(const QByteArray& record)> received) {
    if (listeningFd_ >= 0 && !server_)
        server_ = std::make_unique<LinkServer>(listeningFd_, limits_.readMs, std::move(received));
}

// The server goes first, while its descriptor is still open. The socket file is removed before the
// lock is released: the next holder may bind the same path at once, and a later unlink would
// delete its socket.
void CopyLink::close() {
    server_.reset();
    if (listeningFd_ >= 0) {
        if (isFileAddress(socketPath()))
            ::unlink(convert::nameToBytes(socketPath()).constData());
        ::close(listeningFd_);
        listeningFd_ = -1;
    }
    lock_.release();
    if (runningLink == this)
        runningLink = nullptr;
}

} // namespace platform
