#pragma once
// Who is at the other end of a local socket.

namespace platform {

// Whether the peer of the connected local socket fd runs as this process's user.
bool peerIsSameUser(int fd);

} // namespace platform
