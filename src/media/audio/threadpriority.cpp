#include "threadpriority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace media {

bool raiseToAudioPriority() {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_RR) + 1;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0)
        return true;
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    return setpriority(PRIO_PROCESS, tid, -20) == 0;
}

} // namespace media
