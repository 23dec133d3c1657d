#pragma once
// The link between two copies of the program. The copy that takes the lock in the settings
// folder runs, listens on a local socket and writes into the lock file where; a later copy
// reads it there, hands over one record (its command line) and ends. So copies that share a
// settings folder always meet, whatever else their environments say. Both ends talk only to
// a peer of the same user. Which copy runs is settled before the program makes any Qt
// application object, so a later copy never connects to the display.

#include "copylock.h"
#include "linkrecord.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

class LinkServer;

class CopyLink {
public:
    static constexpr quint32 MaxRecordBytes = linkrecord::MaxBytes;

    struct Limits {
        // How long a later copy waits for the copy that holds the lock to listen.
        int waitForRunningMs = 10000;
        // How long a sender waits for the acknowledgement once connected.
        int acknowledgeMs = 10000;
        // How long the running copy waits for a whole record on one connection.
        int readMs = 5000;
    };

    // What claimOrHandOver settled.
    struct Claim {
        // True: this copy runs (it holds the lock and listens, or no lock can be had at all).
        // False: another copy runs; this one ends.
        bool runs = true;
        // For a copy that ends: empty when the running copy acknowledged the record, else why
        // the hand-over failed. For a copy that runs: why later copies cannot reach it, if so.
        QString message;
    };

    // The lock in the settings folder (made when missing), the socket in the runtime folder
    // or, without a usable one, in the abstract namespace; both named from the settings folder.
    CopyLink();
    // The lock and the socket in folder.
    CopyLink(QString folder, Limits limits);
    // The lock in lockFolder, the socket in socketFolder or, when that is empty, in the
    // abstract namespace.
    CopyLink(QString lockFolder, QString socketFolder, Limits limits);
    ~CopyLink();
    CopyLink(const CopyLink&) = delete;
    CopyLink& operator=(const CopyLink&) = delete;

    // Takes the lock and listens, or hands record to the copy that holds it. Needs no Qt
    // application object.
    Claim claimOrHandOver(const QByteArray& record);
    // The running copy starts taking records (from the event loop); received gets each one.
    void serve(std::function<void(const QByteArray& record)> received);
    // Stops listening and removes the socket and the lock file. The program's exit does this
    // as well.
    void close();

    // Where this copy listens when it runs: a path, or "@" and a name of the abstract
    // namespace.
    QString socketPath() const;
    QString lockPath() const;

private:
    QString listen();

    QString base_;
    QString lockFolder_;
    QString socketPath_;
    Limits limits_;
    CopyLock lock_;
    int listeningFd_ = -1;
    std::unique_ptr<LinkServer> server_;
};

} // namespace platform
