#pragma once
// The later copy's side of the link: one record handed to the copy that listens, and its
// acknowledgement awaited. Plain system calls, so that it runs before the program has any Qt
// application object or display connection.

#include <QByteArray>
#include <QString>

namespace platform {

enum class Delivery {
    Delivered,    // the running copy acknowledged the record
    NoListener,   // nothing listens on the socket (yet)
    NotDelivered, // the record was not taken; the reason says why
};

struct HandOverResult {
    Delivery delivery = Delivery::NotDelivered;
    QString reason; // empty when delivered
};

// Connects to socketPath, checks that the listener is this user's, sends the record and waits
// for the acknowledgement, all within timeoutMs.
HandOverResult sendRecord(const QString& socketPath, const QByteArray& record, int timeoutMs);

} // namespace platform
