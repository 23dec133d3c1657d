#pragma once
// The link between two copies of the program. The copy that takes the lock in the runtime
// folder runs and listens on a local socket beside it; a later copy hands over one record
// (its command line) and ends. Copies meet when they share a settings folder. Both ends talk
// only to a peer of the same user. Which copy runs is settled before the program makes any
// Qt application object, so a later copy never connects to the display.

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

    // Files in folder (the runtime folder when none is given), named from the settings
    // folder.
    explicit CopyLink(QString folder = {});
    CopyLink(QString folder, Limits limits);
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

    QString socketPath() const;
    QString lockPath() const;

private:
    QString listen();

    QString base_;
    QString folder_;
    Limits limits_;
    CopyLock lock_;
    int listeningFd_ = -1;
    std::unique_ptr<LinkServer> server_;
};

} // namespace platform
