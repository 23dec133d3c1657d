#pragma once
// Requests from outside to end the program: SIGTERM, SIGHUP and SIGINT, and the end of the
// desktop session (the session manager's order to quit). The signal handler itself only
// notes the request and writes one byte into a pipe; each request reaches the program's
// handler on the user-interface thread, from the event loop.

#include <functional>

namespace platform {

// Catches the signals from now on: each becomes a request, kept until the program can take
// it. Call first thing in main, before the application object exists.
void catchShutdownSignals();
// Whether a request has arrived, taken or not.
bool shutdownRequested();
// handler runs for each request, from the event loop, also for one that arrived before this
// call. Needs the application object; catches the signals if catchShutdownSignals has not.
void onShutdownRequest(std::function<void()> handler);

} // namespace platform
