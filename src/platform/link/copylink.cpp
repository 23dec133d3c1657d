#include "copylink.h"

#include "linkname.h"
#include "linksender.h"
#include "linkserver.h"
#include "runtimefolder.h"

#include "platform/apppath/apppath.h"
#include "platform/convert/filenames.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

QString systemError(int e) {
    return QString::fromLocal8Bit(std::strerror(e));
}

} // namespace

CopyLink::CopyLink(QString folder) : CopyLink(std::move(folder), Limits{}) {}

CopyLink::CopyLink(QString folder, Limits limits)
    : base_(linkBaseName(ConfigPath())),
      folder_(folder.isEmpty() ? runtimeFolder(convert::nameToBytes(base_ + SocketSuffix).size())
                               : std::move(folder)),
      limits_(limits) {}

CopyLink::~CopyLink() {
    close();
}

QString CopyLink::socketPath() const {
    return folder_ + "/" + base_ + SocketSuffix;
}

QString CopyLink::lockPath() const {
    return folder_ + "/" + base_ + LockSuffix;
}

CopyLink::Claim CopyLink::claimOrHandOver(const QByteArray& record) {
    if (folder_.isEmpty())
        return {true, QStringLiteral("no private folder for the link between copies (the "
                                     "runtime folder and %1 are unusable); this copy runs "
                                     "without looking for another")
                          .arg(StatePath() + "link")};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits_.waitForRunningMs);
    for (;;) {
        switch (lock_.tryTake(lockPath())) {
        case CopyLock::Outcome::Taken: {
            if (!runningLink)
                std::atexit(closeRunningLink);
            runningLink = this;
            const QString why = listen();
            if (why.isEmpty())
                return {};
            return {true, QStringLiteral("cannot listen on %1 (%2); later copies cannot hand "
                                         "their songs over")
                              .arg(socketPath(), why)};
        }
        case CopyLock::Outcome::Unavailable: {
            const int e = errno;
            return {true, QStringLiteral("cannot lock %1 (%2); this copy runs without looking "
                                         "for another")
                              .arg(lockPath(), systemError(e))};
        }
        case CopyLock::Outcome::HeldByAnother:
            break;
        }
        const HandOverResult sent = sendRecord(socketPath(), record, limits_.acknowledgeMs);
        if (sent.delivery == Delivery::Delivered)
            return {false, {}};
        if (sent.delivery == Delivery::NotDelivered)
            return {false, NotHandedOver + sent.reason};
        // The copy that holds the lock listens a moment after taking it, or has just ended.
        if (std::chrono::steady_clock::now() >= deadline)
            return {false, NotHandedOver + QStringLiteral("it holds %1 but does not listen on %2 "
                                                          "(%3)")
                                               .arg(lockPath(), socketPath(), sent.reason)};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

QString CopyLink::listen() {
    const QByteArray path = convert::nameToBytes(socketPath());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return QStringLiteral("the path is too long");
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return systemError(errno);
    // The lock is ours, so a socket file found here was left by a copy that crashed.
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        const int e = errno;
        ::close(fd);
        return systemError(e);
    }
    ::chmod(path.constData(), 0600);
    listeningFd_ = fd;
    return {};
}

void CopyLink::serve(std::function<void(const QByteArray& record)> received) {
    if (listeningFd_ >= 0 && !server_)
        server_ = std::make_unique<LinkServer>(listeningFd_, limits_.readMs, std::move(received));
}

void CopyLink::close() {
    server_.reset();
    if (listeningFd_ >= 0) {
        ::unlink(convert::nameToBytes(socketPath()).constData());
        ::close(listeningFd_);
        listeningFd_ = -1;
    }
    lock_.release();
    if (runningLink == this)
        runningLink = nullptr;
}

} // namespace platform
