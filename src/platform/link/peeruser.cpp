/*
 * Compares the user id that the kernel recorded for the peer with this process's effective one;
 * failure means no.
 */
#include "peeruser.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

bool peerIsSameUser(int fd) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        size != sizeof peer)
        return false;
    return peer.uid == ::geteuid();
}

} // namespace platform
