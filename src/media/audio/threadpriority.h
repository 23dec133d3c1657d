#pragma once
// Audio threads run ahead of everything else on a busy machine, in the way desktop audio
// programs on Linux get it: real-time round-robin through RealtimeKit over D-Bus (on the
// system bus, or the desktop portal's door to it on the session bus), else set directly where
// RLIMIT_RTPRIO (or the capability) allows it, else the lowest nice value that RLIMIT_NICE
// allows. The first thread raised says on standard error which of them it got.

#include <sys/types.h>

namespace media {

struct AudioPriority {
    enum class Way { RealtimeKit, RealTime, Nice, Normal };
    Way way = Way::Normal;
    // The real-time priority, or the nice value.
    int level = 0;
};

// Raises the thread `thread` of this process (a Linux thread id, as gettid() gives it).
AudioPriority raiseToAudioPriority(pid_t thread);
// The calling thread's id.
pid_t currentThreadId();

} // namespace media
