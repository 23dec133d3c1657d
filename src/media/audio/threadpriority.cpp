/*
 * Raises one thread's scheduling priority by trying ever weaker means until one works.
 * raiseToAudioPriority() goes through the D-Bus doors first, then sched_setscheduler(), then the
 * nice value, and hands the outcome to sayOnce(). Each helper reports failure by its return value,
 * so a missing bus, a refused call or a tight limit just leads to the next attempt. The D-Bus
 * calls block the calling thread, each up to callTimeoutMs.
 */
#include "threadpriority.h"

#include <dbus/dbus.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace media {

namespace {

// Above every ordinary thread and below the sound server's own (PulseAudio takes 5, PipeWire
// more): the server that takes the audio runs first.
constexpr int wantedPriority = 2;
// Each D-Bus call waits no longer than this.
constexpr int callTimeoutMs = 1000;

// One D-Bus object that can grant real time. `interface` serves both for reading the limits as
// properties and for the request itself, so a door must offer both under that name.
struct Door {
    const char* what;
    bool systemBus;
    const char* service;
    const char* path;
    const char* interface;
};

// Tried in this order; the second is asked only when the first has not granted the request.
constexpr Door doors[] = {
    {"RealtimeKit", true, "org.freedesktop.RealtimeKit1", "/org/freedesktop/RealtimeKit1",
     "org.freedesktop.RealtimeKit1"},
    {"RealtimeKit through the desktop portal", false, "org.freedesktop.portal.Desktop",
     "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Realtime"},
};

// The bus's address; empty when there is none to try. The session bus is taken only where it
// is known to run: libdbus would otherwise start one of its own.
std::string busAddress(bool systemBus) {
    const char* set =
        std::getenv(systemBus ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS");
    // An address set in the environment wins, and is not checked here; an empty variable counts as
    // unset.
    if (set && *set)
        return set;
    if (systemBus)
        return "unix:path=/run/dbus/system_bus_socket";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute path is accepted, since the socket name is built from it.
    if (!runtime || *runtime != '/')
        return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return {};
    return "unix:path=" + socket;
}

// Owns a private bus connection for the length of one attempt. It may hold none, so test it with
// operator bool before call() or property(), which pass the pointer straight to libdbus.
class Connection {
public:
    explicit Connection(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        // A connection opened by address must register with the bus before it can send other
        // messages. As a private one it must also be closed before its last reference is dropped,
        // here and in the destructor.
        if (connection_ && !dbus_bus_register(connection_, &error)) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
            connection_ = nullptr;
        }
        // With this flag on, libdbus would end the whole process when the bus goes away.
        if (connection_)
            dbus_connection_set_exit_on_disconnect(connection_, FALSE);
        dbus_error_free(&error);
    }
    ~Connection() {
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const { return connection_ != nullptr; }

    // Sends the call and returns the reply (to be unreferenced), or null on an error.
    DBusMessage* call(DBusMessage* message) {
        if (!message)
            return nullptr;
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply =
            dbus_connection_send_with_reply_and_block(connection_, message, callTimeoutMs, &error);
        // call() takes over the caller's reference to the message, whether or not a reply came, so
        // callers must not use the message afterwards.
        dbus_message_unref(message);
        dbus_error_free(&error);
        return reply;
    }

    // A numeric property of the door (an int32 or int64 in a variant), or `fallback`.
    std::int64_t property(const Door& door, const char* name, std::int64_t fallback) {
        DBusMessage* message = dbus_message_new_method_call(
            door.service, door.path, "org.freedesktop.DBus.Properties", "Get");
        if (!message)
            return fallback;
        // libdbus takes strings by the address of a char pointer, hence this local copy of the
        // pointer.
        const char* interface = door.interface;
        dbus_message_append_args(message, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name,
                                 DBUS_TYPE_INVALID);
        DBusMessage* reply = call(message);
        if (!reply)
            return fallback;
        std::int64_t value = fallback;
        DBusMessageIter args, variant;
        if (dbus_message_iter_init(reply, &args) &&
            dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_VARIANT) {
            // Get wraps the value in a variant, so the number sits one level down. Any type other
            // than the two below leaves `fallback` in place.
            dbus_message_iter_recurse(&args, &variant);
            const int type = dbus_message_iter_get_arg_type(&variant);
            if (type == DBUS_TYPE_INT32) {
                dbus_int32_t v = 0;
                dbus_message_iter_get_basic(&variant, &v);
                value = v;
            } else if (type == DBUS_TYPE_INT64) {
                dbus_int64_t v = 0;
                dbus_message_iter_get_basic(&variant, &v);
                value = v;
            }
        }
        dbus_message_unref(reply);
        return value;
    }

private:
    DBusConnection* connection_ = nullptr;
};

// RealtimeKit hands out real time only to a process whose threads cannot run away with the
// processor: one whose RLIMIT_RTTIME is at most what it allows.
bool limitRealTimeRun(std::int64_t allowedUs) {
    // A property that could not be read arrives as 0 and ends the attempt here.
    if (allowedUs <= 0)
        return false;
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return false;
    const auto allowed = static_cast<rlim_t>(allowedUs);
    // A hard limit that is already low enough is kept; otherwise both limits become `allowed`.
    // With 200000 allowed, a hard limit of 100000 stays, while an unlimited one drops to 200000.
    // The change covers the whole process, and without privileges the hard limit cannot be raised
    // again.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= allowed &&
        limit.rlim_cur <= limit.rlim_max)
        return true;
    limit.rlim_cur = limit.rlim_max = allowed;
    return ::setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

// Makes one attempt through `door`. `priority` may be written even when the request is not
// granted, so it counts only when this returns true.
bool throughRealtimeKit(const Door& door, pid_t thread, int& priority) {
    const std::string address = busAddress(door.systemBus);
    if (address.empty())
        return false;
    Connection bus(address);
    if (!bus)
        return false;
    const std::int64_t highest = bus.property(door, "MaxRealtimePriority", 0);
    // The limit has to be in place before the request below, because RealtimeKit checks it when
    // asked.
    if (highest < 1 || !limitRealTimeRun(bus.property(door, "RTTimeUSecMax", 0)))
        return false;
    DBusMessage* message = dbus_message_new_method_call(door.service, door.path, door.interface,
                                                        "MakeThreadRealtimeWithPID");
    if (!message)
        return false;
    const dbus_uint64_t process = static_cast<dbus_uint64_t>(::getpid());
    const dbus_uint64_t tid = static_cast<dbus_uint64_t>(thread);
    // Never asks for more than the door permits: a maximum of 20 gives 2, a maximum of 1 gives 1.
    const dbus_uint32_t level =
        static_cast<dbus_uint32_t>(std::min<std::int64_t>(highest, wantedPriority));
    // The argument types must match the method's signature exactly: two uint64, then a uint32.
    dbus_message_append_args(message, DBUS_TYPE_UINT64, &process, DBUS_TYPE_UINT64, &tid,
                             DBUS_TYPE_UINT32, &level, DBUS_TYPE_INVALID);
    DBusMessage* reply = bus.call(message);
    if (!reply)
        return false;
    const bool granted = dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
    dbus_message_unref(reply);
    priority = static_cast<int>(level);
    return granted;
}

// Asks the kernel without a go-between. An RLIMIT_RTPRIO of 1 gives level 1, 99 gives 2, and 0
// still tries 2.
bool directly(pid_t thread, int& priority) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTPRIO, &limit) != 0)
        return false;
    // Without the limit's leave the capability may still allow it.
    const int level = limit.rlim_cur == 0
                          ? wantedPriority
                          : static_cast<int>(std::min<rlim_t>(limit.rlim_cur, wantedPriority));
    sched_param param{};
    param.sched_priority = level;
    // SCHED_RESET_ON_FORK keeps threads and processes started by this thread from inheriting real
    // time.
    if (::sched_setscheduler(thread, SCHED_RR | SCHED_RESET_ON_FORK, &param) != 0)
        return false;
    priority = level;
    return true;
}

// The lowest nice value allowed: -20 with the capability, else what RLIMIT_NICE leaves.
int lowestNice(pid_t thread) {
    // -1 is a valid nice value as well as the error return, so only errno tells them apart.
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (errno != 0)
        return 0;
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), -20) == 0)
        return -20;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        // RLIMIT_NICE counts upwards from nice 20: a limit of 30 allows 20 - 30 = -10, and 40 or
        // more allows -20. The cap is applied before the cast to int. A floor not below the
        // present value is not set, so the thread never ends up worse off.
        const int floor = 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
        if (floor < now && ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), floor) == 0)
            return floor;
    }
    return now;
}

void sayOnce(const AudioPriority& got) {
    static std::atomic<bool> said{false};
    // exchange() lets exactly one thread through, even when several are raised at the same moment.
    if (said.exchange(true))
        return;
    switch (got.way) {
    case AudioPriority::Way::RealtimeKit:
        std::fprintf(stderr, "cantivo: audio at real-time priority %d, through RealtimeKit\n",
                     got.level);
        break;
    case AudioPriority::Way::RealTime:
        std::fprintf(stderr, "cantivo: audio at real-time priority %d\n", got.level);
        break;
    case AudioPriority::Way::Nice:
        std::fprintf(stderr,
                     "cantivo: audio at nice %d: no real-time priority is allowed (RealtimeKit "
                     "or RLIMIT_RTPRIO)\n",
                     got.level);
        break;
    case AudioPriority::Way::Normal:
        std::fprintf(stderr,
                     "cantivo: audio at normal priority: neither real-time priority nor a lower "
                     "nice value is allowed (RealtimeKit, RLIMIT_RTPRIO or RLIMIT_NICE)\n");
        break;
    }
}

} // namespace

// The kernel's thread id, not a pthread_t: the scheduling calls and RealtimeKit need this one.
pid_t currentThreadId() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

AudioPriority raiseToAudioPriority(pid_t thread) {
    AudioPriority got;
    int level = 0;
    // any_of stops at the first door that grants the request, so `level` then holds that door's
    // priority.
    if (std::any_of(std::begin(doors), std::end(doors),
                    [&](const Door& door) { return throughRealtimeKit(door, thread, level); })) {
        got = {AudioPriority::Way::RealtimeKit, level};
    } else if (directly(thread, level)) {
        // A refused door may have left a value in `level`; directly() overwrites it when it
        // succeeds.
        got = {AudioPriority::Way::RealTime, level};
    } else if (const int nice = lowestNice(thread); nice < 0) {
        // Only a negative value counts as a gain. It may be one the thread already had, since
        // lowestNice() returns the present value when it can set nothing lower.
        got = {AudioPriority::Way::Nice, nice};
    }
    sayOnce(got);
    return got;
}

} // namespace media
