#pragma once
// Requests from outside to end the program: SIGTERM, SIGHUP and SIGINT, and the end of the
// desktop session. Each reaches the handler on the user-interface thread, from the event
// loop; the signal handler itself only writes one byte into a pipe.

#include <functional>

namespace platform {

// Installs the signal handlers and the session hook; handler runs for each request. Call
// once, after the application object exists.
void onShutdownRequest(std::function<void()> handler);

} // namespace platform
