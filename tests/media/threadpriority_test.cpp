// Audio priority as an ordinary user gets it: each case runs this binary again as the user
// nobody under the limits of the case, with RealtimeKit (a stand-in on a bus of the test's
// own, which sets the thread's policy as the real one does) or without any bus.

#include "audio/threadpriority.h"
#include "support/childprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr std::int64_t allowedRunUs = 200000;
// Above the priority 2 that the granted case expects, so this ceiling does not cut the request
// down.
constexpr int highestPriority = 7;

// What the child got, as one line: the way, the level and what the thread then runs at.
std::string describe(const media::AudioPriority& got, pid_t thread) {
    // Indexed by the numeric value of got.way, so the order of the names has to follow the order
    // of the enumerators.
    const char* ways[] = {"RealtimeKit", "RealTime", "Nice", "Normal"};
    sched_param param{};
    // Linux accepts a thread id here and in the two calls below, so they report on the raised
    // thread and not on the whole process.
    const int policy = sched_getscheduler(thread);
    sched_getparam(thread, &param);
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    rlimit rt{};
    getrlimit(RLIMIT_RTTIME, &rt);
    // The kernel reports the reset-on-fork flag as part of the policy, so it is masked off before
    // comparing. A granted request reads "RealtimeKit 2 policy rr 2 nice 0 rttime"; the last word
    // appears only when the hard run-time limit is finite and at most allowedRunUs.
    return std::string(ways[static_cast<int>(got.way)]) + " " + std::to_string(got.level) +
           " policy " + ((policy & ~SCHED_RESET_ON_FORK) == SCHED_RR ? "rr" : "other") + " " +
           std::to_string(param.sched_priority) + " nice " + std::to_string(nice) +
           (rt.rlim_max != RLIM_INFINITY && rt.rlim_max <= rlim_t(allowedRunUs) ? " rttime" : "");
}

// The child's side: raise a thread of its own and say what came of it.
const testsupport::ChildProcess raisesAThread("audio-priority", [] {
    // From an ordinary nice value, whatever the parent had.
    setpriority(PRIO_PROCESS, 0, 0);
    // Zero means that the worker has not published its id yet; no thread has the id 0.
    std::atomic<pid_t> tid{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        tid = media::currentThreadId();
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (tid == 0)
        std::this_thread::yield();
    // Called from the main thread for another one, so the thread id differs from the process id,
    // which the RealtimeKit test checks.
    const media::AudioPriority got = media::raiseToAudioPriority(tid);
    // The worker must still be alive here, since describe() asks the kernel about it; that is why
    // done is set only afterwards. runAsNobody() searches the output for the "got: " prefix.
    std::printf("got: %s\n", describe(got, tid).c_str());
    done = true;
    worker.join();
    return 0;
});

// RealtimeKit's stand-in: its two properties, and MakeThreadRealtimeWithPID, which sets the
// thread's policy (this process runs as root) or refuses.
class FakeRealtimeKit {
public:
    // The connection is private because libdbus lets only such a connection be closed by its user.
    // Requesting the name waits for the bus to reply, so the name is settled before the
    // constructor returns and a child can be started at once. The thread starts last, when bus_
    // has its final value; if the connection failed, serve() returns immediately.
    FakeRealtimeKit(const std::string& address, bool grant) : grant_(grant) {
        DBusError error;
        dbus_error_init(&error);
        bus_ = dbus_connection_open_private(address.c_str(), &error);
        if (bus_ && dbus_bus_register(bus_, &error))
            dbus_bus_request_name(bus_, "org.freedesktop.RealtimeKit1", 0, &error);
        dbus_error_free(&error);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread is joined before the connection goes, because serve() uses it until it sees
    // quit_. A private connection has to be closed before its last reference is dropped.
    ~FakeRealtimeKit() {
        quit_ = true;
        thread_.join();
        if (bus_) {
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    // Written by the serving thread and read by the test, hence atomic. Zero means that no request
    // has arrived.
    std::atomic<std::uint64_t> askedPid{0}, askedTid{0};
    std::atomic<std::uint32_t> askedPriority{0};

private:
    // The wait of at most 20 ms bounds how long an idle loop takes to notice quit_; a lost
    // connection ends the loop too. One read may queue several messages, so the inner loop empties
    // the queue before waiting again.
    void serve() {
        while (!quit_ && bus_ && dbus_connection_read_write(bus_, 20)) {
            while (DBusMessage* m = dbus_connection_pop_message(bus_)) {
                answer(m);
                dbus_message_unref(m);
            }
        }
    }
    // Runs on the serving thread. Messages that are not method calls, such as the bus's own
    // signals, leave reply null and get no answer.
    void answer(DBusMessage* m) {
        DBusMessage* reply = nullptr;
        if (dbus_message_is_method_call(m, "org.freedesktop.DBus.Properties", "Get")) {
            const char *interface = nullptr, *name = nullptr;
            dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name,
                                  DBUS_TYPE_INVALID);
            reply = dbus_message_new_method_return(m);
            DBusMessageIter args, variant;
            dbus_message_iter_init_append(reply, &args);
            if (std::string(name) == "RTTimeUSecMax") {
                const dbus_int64_t v = allowedRunUs;
                // The signature given for the variant must match the type appended to it: "x" is a
                // 64-bit integer, "i" in the other branch a 32-bit one.
                dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "x", &variant);
                dbus_message_iter_append_basic(&variant, DBUS_TYPE_INT64, &v);
            } else {
                const dbus_int32_t v = highestPriority;
                dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "i", &variant);
                dbus_message_iter_append_basic(&variant, DBUS_TYPE_INT32, &v);
            }
            dbus_message_iter_close_container(&args, &variant);
        } else if (dbus_message_is_method_call(m, "org.freedesktop.RealtimeKit1",
                                               "MakeThreadRealtimeWithPID")) {
            dbus_uint64_t pid = 0, tid = 0;
            dbus_uint32_t priority = 0;
            dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT64, &pid, DBUS_TYPE_UINT64, &tid,
                                  DBUS_TYPE_UINT32, &priority, DBUS_TYPE_INVALID);
            // Recorded before the decision, so that a refused request can be seen by the test as
            // well.
            askedPid = pid;
            askedTid = tid;
            askedPriority = priority;
            sched_param param{};
            param.sched_priority = int(priority);
            // With grant_ false the condition stops before the system call and the thread keeps
            // its policy. A failing system call ends in the same refusal.
            if (grant_ &&
                sched_setscheduler(pid_t(tid), SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0)
                reply = dbus_message_new_method_return(m);
            else
                reply =
                    dbus_message_new_error(m, "org.freedesktop.DBus.Error.AccessDenied", "refused");
        } else if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
            // An error reply lets the caller go on at once instead of waiting for its timeout.
            reply = dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "unknown");
        }
        if (reply) {
            // Sending takes its own reference, so ours is dropped below; the flush blocks until
            // the reply has been written out.
            dbus_connection_send(bus_, reply, nullptr);
            dbus_connection_flush(bus_);
            dbus_message_unref(reply);
        }
    }

    DBusConnection* bus_ = nullptr;
    bool grant_;
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

// Holds what the cases share: a folder that the user nobody can enter, the private bus daemon if
// one was started, and the last child's error output.
class AudioPriority : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "the cases run as the user nobody: the test needs root";
        ASSERT_TRUE(folder.isValid());
        // The user nobody reaches the bus's socket.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
    }
    void TearDown() override {
        // Nothing to stop when the test was skipped or never called startBus().
        if (daemon.state() != QProcess::NotRunning) {
            daemon.kill();
            daemon.waitForFinished();
        }
    }

    // A bus of the test's own that every user may use; returns its address.
    std::string startBus() {
        const QString config = folder.filePath("bus.conf");
        QFile f(config);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig><type>system</type><listen>unix:path=" +
                folder.filePath("bus").toUtf8() +
                "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow user=\"*\"/><allow own=\"*\"/><allow send_destination=\"*\"/>"
                "<allow receive_sender=\"*\"/></policy></busconfig>\n");
        f.close();
        // With --nofork the QProcess is the daemon itself, so TearDown() can kill it. The address
        // is printed once the bus listens.
        daemon.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address"});
        if (!daemon.waitForStarted(5000))
            return {};
        // Waits for a whole line. If the daemon exits or stays silent for 5 s, the loop ends and
        // the address comes back empty, which the caller asserts against.
        while (!daemon.canReadLine() && daemon.waitForReadyRead(5000)) {
        }
        return daemon.readLine().trimmed().toStdString();
    }

    // This binary's child case as nobody with the limits given; what it printed after "got: ".
    std::string runAsNobody(int rtprio, int nice, const std::string& systemBus) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // libdbus takes the system bus address from this variable, so the child meets the test's
        // bus, or none, and not the machine's.
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", QString::fromStdString(systemBus));
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.remove("XDG_RUNTIME_DIR");
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(folder.path());
        // The order matters: prlimit sets the limits while still root, setpriv then drops to user
        // and group 65534, and the limits survive into this binary, which runs last.
        child.start("prlimit", {QString("--rtprio=%1").arg(rtprio), QString("--nice=%1").arg(nice),
                                "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                QString::fromStdString(program()),
                                testsupport::childArgument("audio-priority")});
        EXPECT_TRUE(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // Overwritten by each run, so a test must look at said before it starts the next child.
        said = QString::fromUtf8(child.readAllStandardError()).toStdString();
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString() << said;
        const qsizetype at = out.indexOf("got: ");
        // Skips the five characters of "got: " and keeps the rest of that line; without the prefix
        // the result is empty and the comparison fails.
        return at < 0 ? std::string() : out.mid(at + 5).section('\n', 0, 0).toStdString();
    }

    static std::string program() {
        // readlink() writes no terminating zero, so the string is built from the returned length.
        // The absolute path matters because the child starts in another working directory.
        char path[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        return n > 0 ? std::string(path, std::size_t(n)) : std::string();
    }

    QTemporaryDir folder;
    QProcess daemon;
    std::string said;
};

TEST_F(AudioPriority, TakesTheBestWayTheUserIsAllowed) {
    struct Case {
        const char* what;
        // Values for RLIMIT_RTPRIO and RLIMIT_NICE. The latter counts downwards from 20: a limit
        // of 25 allows nice values down to 20 - 25 = -5.
        int rtprio, nice;
        const char* got;
        const char* message;
    };
    const Case cases[] = {
        {"real time allowed", 3, 0, "RealTime 2 policy rr 2 nice 0", "real-time priority 2"},
        {"real time allowed at 1 only", 1, 0, "RealTime 1 policy rr 1 nice 0",
         "real-time priority 1"},
        {"a lower nice value allowed", 0, 25, "Nice -5 policy other 0 nice -5", "nice -5"},
        {"nothing allowed", 0, 0, "Normal 0 policy other 0 nice 0", "normal priority"},
    };
    // Limits above the hard ones need a capability that a container may lack.
    rlimit rt{}, nice{};
    getrlimit(RLIMIT_RTPRIO, &rt);
    getrlimit(RLIMIT_NICE, &nice);
    int run = 0;
    for (const Case& c : cases) {
        // The last case asks for 0 and 0, which no hard limit is below, so it runs everywhere.
        if (rlim_t(c.rtprio) > rt.rlim_max || rlim_t(c.nice) > nice.rlim_max) {
            std::printf("left out (the hard limits are lower): %s\n", c.what);
            continue;
        }
        ++run;
        // No socket exists at this address, so RealtimeKit cannot be reached and the limits alone
        // decide.
        EXPECT_EQ(
            runAsNobody(c.rtprio, c.nice, "unix:path=" + folder.filePath("none").toStdString()),
            c.got)
            << c.what;
        EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
    }
    EXPECT_GT(run, 0);
}

TEST_F(AudioPriority, AsksRealtimeKitFirstAndGoesOnWhenItRefuses) {
    const std::string address = startBus();
    ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
    {
        FakeRealtimeKit kit(address, true);
        EXPECT_EQ(runAsNobody(0, 0, address), "RealtimeKit 2 policy rr 2 nice 0 rttime");
        EXPECT_NE(said.find("through RealtimeKit"), std::string::npos) << said;
        EXPECT_NE(kit.askedTid.load(), 0u);
        EXPECT_NE(kit.askedTid.load(), kit.askedPid.load()) << "the process, not its thread";
        EXPECT_EQ(kit.askedPriority.load(), 2u);
    }
    FakeRealtimeKit refusing(address, false);
    // Still "rttime" after a refusal: the run-time limit was lowered although the request failed,
    // and an ordinary user cannot raise a hard limit again.
    EXPECT_EQ(runAsNobody(0, 0, address), "Normal 0 policy other 0 nice 0 rttime");
    EXPECT_NE(said.find("normal priority"), std::string::npos) << said;
    // "Normal" would also result if the bus had never been reached; the recorded thread id shows
    // that the request arrived.
    EXPECT_NE(refusing.askedTid.load(), 0u) << "RealtimeKit was not asked";
}

} // namespace
