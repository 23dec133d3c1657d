#pragma once
// Where a copy listens: a path in the file system, or, written with a leading "@", a name in
// the abstract namespace of local sockets, which has no file and needs no folder.

#include <QString>

#include <sys/socket.h>
#include <sys/un.h>

namespace platform {

struct LinkAddress {
    sockaddr_un address{};
    socklen_t size = 0;
};

// The socket address of socketPath; false when it does not fit one.
bool toLinkAddress(const QString& socketPath, LinkAddress& result);
// Whether socketPath names a file (and not a name of the abstract namespace).
bool isFileAddress(const QString& socketPath);

} // namespace platform
