// The link between two copies: which copy runs, what reaches it, and who may talk to it.
#include "platform/link/copylink.h"
#include "platform/link/copylock.h"
#include "platform/link/runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::CopyLink;

constexpr uid_t Nobody = 65534;

QByteArray framed(const QByteArray& bytes) {
    char header[4];
    qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), header);
    return QByteArray(header, 4) + bytes;
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0700), 0);
    }

    CopyLink::Limits quick() const {
        CopyLink::Limits limits;
        limits.waitForRunningMs = 20000;
        limits.acknowledgeMs = 20000;
        limits.readMs = 300;
        return limits;
    }
    // The running copy, with every record it takes recorded.
    std::unique_ptr<CopyLink> running() {
        auto link = std::make_unique<CopyLink>(folder.path(), quick());
        EXPECT_TRUE(link->claimOrHandOver({}));
        link->received = [this](const QByteArray& record) { records.push_back(record); };
        return link;
    }
    // A later copy started on another thread: the running copy answers on this one.
    bool laterCopy(const QByteArray& record) {
        std::atomic<int> result{-1};
        std::thread copy([&] {
            CopyLink later(folder.path(), quick());
            result = later.claimOrHandOver(record) ? 1 : 0;
        });
        const bool ended = QTest::qWaitFor([&] { return result != -1; }, 20000);
        copy.join();
        EXPECT_TRUE(ended);
        return result == 1;
    }
    // Raw bytes sent by a client on another thread; whether the acknowledgement came back.
    bool sendRaw(const QString& socketPath, const QByteArray& bytes) {
        std::atomic<int> acknowledged{-1};
        std::thread client([&] {
            QLocalSocket socket;
            socket.connectToServer(socketPath);
            bool ok = socket.waitForConnected(20000);
            socket.write(bytes);
            socket.waitForBytesWritten(20000);
            ok = ok && socket.waitForReadyRead(20000) && socket.read(1) == "\x06";
            acknowledged = ok ? 1 : 0;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return acknowledged != -1; }, 30000));
        client.join();
        return acknowledged == 1;
    }
    QStringList filesLeft() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    std::vector<QByteArray> records;
};

TEST_F(LinkTest, TheFirstCopyRunsAndEachLaterOneHandsItsRecordOverUnchanged) {
    auto first = running();
    const std::vector<QByteArray> handed = {
        "/music/One Song.mid",
        "/music/caf\xe9.mid", // Latin-1 name: not UTF-8
        "/music/\xe6\x97\xa5\xe6\x9c\xac.mid",
        "", // no song: the running copy only comes to the front
    };
    for (const QByteArray& record : handed)
        EXPECT_FALSE(laterCopy(record)) << "a later copy ran beside the first";
    EXPECT_EQ(records, handed);
}

TEST_F(LinkTest, ALaterCopyWaitsForTheRunningCopyToListen) {
    // The lock is held, but nobody listens yet: the later copy keeps trying until the socket
    // appears, then hands over.
    platform::CopyLock held;
    CopyLink probe(folder.path(), quick());
    ASSERT_EQ(held.tryTake(probe.lockPath()), platform::CopyLock::Outcome::Taken);
    std::atomic<int> result{-1};
    std::thread copy([&] {
        CopyLink later(folder.path(), quick());
        result = later.claimOrHandOver("/late.mid") ? 1 : 0;
    });
    QTest::qWait(200);
    held.release();
    auto first = running();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 20000));
    copy.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(records, std::vector<QByteArray>{"/late.mid"});
}

TEST_F(LinkTest, ASocketLeftByACrashIsReplacedAndNothingIsLeftAfterTheRun) {
    CopyLink names(folder.path(), quick());
    // A socket file that nobody listens on any more.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(names.socketPath()).constData(),
             sizeof address.sun_path);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    {
        auto first = running();
        EXPECT_FALSE(laterCopy("/after-crash.mid"));
        EXPECT_EQ(records, std::vector<QByteArray>{"/after-crash.mid"});
    }
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(", ").toStdString();
}

TEST_F(LinkTest, RecordsThatBreakTheRulesAreDroppedAndTheLinkGoesOn) {
    auto first = running();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"longer than the cap", framed(QByteArray(CopyLink::MaxRecordBytes + 1, 'a'))},
        {"a NUL inside", framed(QByteArray("/a.mid\0/etc/passwd", 18))},
        {"a length that promises more than comes", framed("/b.mid").left(7)},
        {"half a header", QByteArray("\0\0", 2)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(sendRaw(first->socketPath(), c.bytes)) << c.what;
        EXPECT_TRUE(records.empty()) << c.what;
    }
    EXPECT_TRUE(sendRaw(first->socketPath(), framed("/good.mid")));
    EXPECT_EQ(records, std::vector<QByteArray>{"/good.mid"});
}

TEST(CopyLock, OneHolderAtATimeAndTheFileGoesWithTheLock) {
    QTemporaryDir folder;
    const QString path = folder.filePath("x.lock");
    platform::CopyLock a, b;
    EXPECT_EQ(a.tryTake(path), platform::CopyLock::Outcome::Taken);
    EXPECT_EQ(b.tryTake(path), platform::CopyLock::Outcome::HeldByAnother);
    a.release();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(b.tryTake(path), platform::CopyLock::Outcome::Taken);
    EXPECT_EQ(platform::CopyLock().tryTake(folder.filePath("missing/x.lock")),
              platform::CopyLock::Outcome::Unavailable);
}

TEST(RuntimeFolder, OnlyAFolderOfTheUsersOwnThatNobodyElseMayEnterIsUsed) {
    QTemporaryDir base;
    struct Case {
        const char* name;
        mode_t mode;
        bool link;
        bool privateFolder;
    };
    const Case cases[] = {
        {"own", 0700, false, true},
        {"readable", 0755, false, false},
        {"writable", 0777, false, false},
        {"link", 0700, true, false},
    };
    for (const Case& c : cases) {
        const QString path = base.filePath(c.name);
        if (c.link) {
            QDir().mkdir(base.filePath("target"));
            ::chmod(QFile::encodeName(base.filePath("target")).constData(), 0700);
            ASSERT_TRUE(QFile::link(base.filePath("target"), path));
        } else {
            ASSERT_TRUE(QDir().mkdir(path));
            ::chmod(QFile::encodeName(path).constData(), c.mode);
        }
        EXPECT_EQ(platform::isPrivateFolder(path), c.privateFolder) << c.name;
        qputenv("XDG_RUNTIME_DIR", path.toUtf8());
        const QString chosen = platform::runtimeFolder();
        EXPECT_EQ(chosen == path, c.privateFolder) << c.name;
        EXPECT_TRUE(platform::isPrivateFolder(chosen)) << c.name;
    }
    qunsetenv("XDG_RUNTIME_DIR");
}

// Peers of another user. The tests need root, which can become another user in a child.
class OtherUserTest : public LinkTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as another user";
        LinkTest::SetUp();
        // The other user must reach the socket, so the folder lets everyone in.
        ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
    }
};

TEST_F(OtherUserTest, ACopyDoesNotHandOverToAListenerOfAnotherUser) {
    CopyLink sender(folder.path(), quick());
    const QByteArray path = QFile::encodeName(sender.socketPath());
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The other user listens on the name and tells how many bytes reached it.
        if (::setuid(Nobody) != 0)
            ::_exit(2);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(path.constData(), 0777) != 0 || ::listen(listener, 4) != 0)
            ::_exit(3);
        char ready = 'r';
        [[maybe_unused]] auto w = ::write(report[1], &ready, 1);
        const int peer = ::accept(listener, nullptr, nullptr);
        char buffer[256];
        pollfd wait{peer, POLLIN, 0};
        ssize_t got = 0;
        if (::poll(&wait, 1, 3000) > 0)
            got = ::read(peer, buffer, sizeof buffer);
        [[maybe_unused]] auto n = ::write(report[1], &got, sizeof got);
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(report[0], &ready, 1), 1);
    EXPECT_EQ(sender.handOver("/secret/song.mid"), CopyLink::Delivery::Refused);
    ssize_t got = -1;
    ASSERT_EQ(::read(report[0], &got, sizeof got), ssize_t(sizeof got));
    EXPECT_LE(got, 0) << "the other user's listener received bytes";
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(report[0]);
    ::close(report[1]);
}

TEST_F(OtherUserTest, TheRunningCopyTakesNothingFromAnotherUser) {
    auto first = running();
    const QByteArray path = QFile::encodeName(first->socketPath());
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);
    const QByteArray record = framed("/planted.mid");
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit status: 0 no acknowledgement, 1 acknowledged, 2 and up the test broke.
        if (::setuid(Nobody) != 0)
            ::_exit(2);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        [[maybe_unused]] auto w = ::write(s, record.constData(), record.size());
        char answer = 0;
        pollfd wait{s, POLLIN, 0};
        const bool acknowledged = ::poll(&wait, 1, 3000) > 0 && ::read(s, &answer, 1) == 1;
        ::_exit(acknowledged ? 1 : 0);
    }
    int status = -1;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20000));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(records.empty());
}

} // namespace
