// The link between two copies: which copy runs, what reaches it, and who may talk to it.
#include "platform/link/copylink.h"
#include "platform/link/copylock.h"
#include "platform/link/linkname.h"
#include "platform/link/linkrecord.h"
#include "platform/link/linksender.h"
#include "platform/link/runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::CopyLink;
using platform::linkrecord::framed;

// The user id that the root-only tests give files to or switch a child process to. It has to
// differ from the id that runs the tests.
constexpr uid_t Nobody = 65534;

// A raw client socket connected to path, or -1.
int connectTo(const QString& path) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // qstrncpy cuts a path that is too long and still ends it with a NUL, so the copy stays within
    // sun_path.
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    // Passing the size of the whole structure works for a socket that is a file, because its path
    // ends at the first NUL. In an abstract name the trailing zeros would count as part of the
    // name, so this helper suits file sockets.
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

void sendAll(int s, const QByteArray& bytes) {
    // MSG_NOSIGNAL turns a peer that has closed into a failed assertion instead of a SIGPIPE that
    // ends the test program. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(::send(s, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
}

// Whether the acknowledgement has arrived on s (without waiting).
bool acknowledged(int s) {
    // poll also reports a closed connection as readable. recv then returns 0, so an ended
    // connection does not count as an acknowledgement. MSG_PEEK leaves the byte in place, which
    // lets a waiting loop ask the same socket again and again.
    pollfd ready{s, POLLIN, 0};
    char answer = 0;
    return ::poll(&ready, 1, 0) == 1 && ::recv(s, &answer, 1, MSG_PEEK) == 1 &&
           answer == platform::linkrecord::Acknowledgement;
}

// Gives each test a private temporary folder for the link's lock and socket, and a list that the
// running copy's callback fills. A test makes one running copy with running(), sends it records
// through laterCopies() or raw sockets, and then compares the list.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0700), 0);
    }

    // The 20-second waits are upper bounds that a passing hand-over does not use up. readMs is
    // short because some tests wait for it to run out, and a test that needs another wait to
    // expire shortens that one itself.
    static CopyLink::Limits quick() {
        CopyLink::Limits limits;
        limits.waitForRunningMs = 20000;
        limits.acknowledgeMs = 20000;
        limits.readMs = 300;
        return limits;
    }
    // The running copy, with every record it takes recorded.
    std::unique_ptr<CopyLink> running(CopyLink::Limits limits = quick()) {
        // Claims with an empty record, which must succeed, then starts serving. An empty message
        // matters as much as runs does: a copy that holds the lock but cannot listen also runs,
        // with a message. The callback refers to the fixture, so the returned link must be
        // destroyed before the fixture, as a local of the test body is.
        auto link = std::make_unique<CopyLink>(folder.path(), limits);
        const CopyLink::Claim claim = link->claimOrHandOver({});
        EXPECT_TRUE(claim.runs);
        EXPECT_EQ(claim.message, QString());
        link->serve([this](const QByteArray& record) { records.push_back(record); });
        return link;
    }
    // Later copies started at once on threads of their own while this one answers.
    std::vector<CopyLink::Claim> laterCopies(const std::vector<QByteArray>& handed,
                                             CopyLink::Limits limits = quick()) {
        // Sized before the threads start, and each thread writes just its own element, so the
        // vector needs no lock. The joins make the results visible to this thread.
        std::vector<CopyLink::Claim> claims(handed.size());
        std::atomic<size_t> ended{0};
        std::vector<std::thread> copies;
        for (size_t i = 0; i < handed.size(); ++i) {
            // The index is captured by value because the loop changes it. The rest is captured by
            // reference, which holds because the threads are joined before this function returns.
            copies.emplace_back([&, i] {
                CopyLink later(folder.path(), limits);
                claims[i] = later.claimOrHandOver(handed[i]);
                ++ended;
            });
        }
        // Waiting with qWaitFor keeps this thread's events going while the copies block in their
        // hand-over; going straight to join would stop them. After a timeout the test is marked
        // failed, and the joins still wait for every thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended == handed.size(); }, 60000));
        for (std::thread& copy : copies)
            copy.join();
        return claims;
    }
    CopyLink::Claim laterCopy(const QByteArray& record, CopyLink::Limits limits = quick()) {
        return laterCopies({record}, limits).front();
    }
    // QDir::System is needed for the list to include sockets, which QDir counts as system files.
    // Without it a socket left behind would go unnoticed.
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
        "/music/-style=x.mid",
        "", // no song: the running copy only comes to the front
    };
    for (const QByteArray& record : handed) {
        const CopyLink::Claim claim = laterCopy(record);
        EXPECT_FALSE(claim.runs) << "a later copy ran beside the first";
        EXPECT_EQ(claim.message, QString()) << record.toStdString();
    }
    // Each later copy ended before the next one started, so the records are in the order of handed
    // and need no sorting. The empty record counts as an entry of its own, which makes five.
    EXPECT_EQ(records, handed);
}

TEST_F(LinkTest, ManyCopiesAtOnceAreEachAcknowledgedAndTaken) {
    auto first = running();
    std::vector<QByteArray> handed;
    for (int i = 0; i < 200; ++i)
        handed.push_back("/music/Song " + QByteArray::number(i) + ".mid");
    for (const CopyLink::Claim& claim : laterCopies(handed)) {
        EXPECT_FALSE(claim.runs);
        EXPECT_EQ(claim.message, QString());
    }
    // The copies race, so their records come in no fixed order. Sorting both lists compares the
    // contents, and a lost or doubled record still shows as a difference.
    std::sort(records.begin(), records.end());
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ(records, handed);
}

TEST_F(LinkTest, ALaterCopyWaitsForTheCopyThatHoldsTheLockToListen) {
    // The lock is held, but nobody listens yet: the later copy keeps trying until the socket
    // appears, then hands over.
    platform::CopyLock held;
    // The probe only supplies the lock's path. It makes no claim, so it takes neither lock nor
    // socket.
    CopyLink probe(folder.path(), quick());
    ASSERT_EQ(held.tryTake(probe.lockPath()), platform::CopyLock::Outcome::Taken);
    // -1 while the copy is still trying, 0 when it handed its record over, 1 when it ran itself, 2
    // when it gave up with a message.
    std::atomic<int> result{-1};
    std::thread copy([&] {
        CopyLink later(folder.path(), quick());
        const CopyLink::Claim claim = later.claimOrHandOver("/late.mid");
        result = claim.runs ? 1 : claim.message.isEmpty() ? 0 : 2;
    });
    // Gives the later copy time to find the lock held and the socket absent, which is the state
    // under test.
    QTest::qWait(200);
    // The lock must be free before running() is called, since that makes a claim of its own and
    // would otherwise find the lock taken.
    held.release();
    auto first = running();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 20000));
    copy.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(records, std::vector<QByteArray>{"/late.mid"});
}

TEST_F(LinkTest, ALockHeldWithNobodyListeningIsReportedNotPassedOverInSilence) {
    platform::CopyLock held;
    CopyLink probe(folder.path(), quick());
    ASSERT_EQ(held.tryTake(probe.lockPath()), platform::CopyLock::Outcome::Taken);
    CopyLink::Limits limits = quick();
    // This test waits until the later copy gives up, so the wait is cut from 20 seconds to 200
    // milliseconds. Nobody will start to listen in that time, because held keeps the lock to the
    // end of the test.
    limits.waitForRunningMs = 200;
    const CopyLink::Claim claim = laterCopy("/lost.mid", limits);
    EXPECT_FALSE(claim.runs) << "a second copy ran beside the holder of the lock";
    EXPECT_TRUE(claim.message.contains("does not listen")) << claim.message.toStdString();
    EXPECT_TRUE(claim.message.contains(probe.lockPath())) << claim.message.toStdString();
}

TEST_F(LinkTest, ACopyThatCannotListenSaysSoAndKeepsTheLock) {
    // Something that is no socket and cannot be removed holds the socket's name.
    CopyLink names(folder.path(), quick());
    // The folder is made before the claim, so that the name is already occupied when the copy
    // tries to listen.
    ASSERT_TRUE(QDir().mkdir(names.socketPath()));
    CopyLink first(folder.path(), quick());
    const CopyLink::Claim claim = first.claimOrHandOver({});
    // Holding the lock decides who runs. Failing to listen adds a message but does not take that
    // right away, so runs and a message can come together.
    EXPECT_TRUE(claim.runs);
    EXPECT_TRUE(claim.message.contains("cannot listen on " + first.socketPath()))
        << claim.message.toStdString();
    // A later copy does not run beside it, and says why its song was not handed over.
    CopyLink::Limits limits = quick();
    limits.waitForRunningMs = 200;
    const CopyLink::Claim later = laterCopy("/lost.mid", limits);
    EXPECT_FALSE(later.runs);
    EXPECT_TRUE(later.message.contains("does not listen")) << later.message.toStdString();
}

TEST_F(LinkTest, TheProgramsExitRemovesTheSocketAndTheLock) {
    // The claim is made in a child process so that a real program exit can take place while the
    // parent stays to inspect the folder. exit() does not destroy the test object either, so the
    // child leaves the temporary folder for the parent to look into.
    const pid_t child = ::fork();
    if (child == 0) {
        CopyLink link(folder.path(), quick());
        // The child exits with 0 only if it ran and both files were there. An empty folder
        // afterwards then proves that they were removed, not that they were never made.
        const bool runs = link.claimOrHandOver({}).runs;
        // The program ends through exit(), which runs no destructor of main's objects.
        std::exit(runs && QFile::exists(link.socketPath()) && QFile::exists(link.lockPath()) ? 0
                                                                                             : 2);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(", ").toStdString();
}

TEST_F(LinkTest, ACommandLineTooLongToHandOverIsRefusedWithAReason) {
    auto first = running();
    // 16 * 64 * 1024 is 1,048,576 bytes, which has to lie above MaxRecordBytes for this case to
    // hold.
    const CopyLink::Claim claim = laterCopy(QByteArray(16 * 64 * 1024, 'a'));
    EXPECT_FALSE(claim.runs);
    EXPECT_TRUE(claim.message.contains("too long")) << claim.message.toStdString();
    // The longest record that may be handed over still is, and it is the only one taken: the
    // running copy takes records in the order they came.
    const QByteArray longest(int(CopyLink::MaxRecordBytes), 'b');
    EXPECT_EQ(laterCopy(longest).message, QString());
    EXPECT_EQ(records, std::vector<QByteArray>{longest});
}

TEST_F(LinkTest, ASocketLeftByACrashIsReplacedAndNothingIsLeftAfterTheRun) {
    CopyLink names(folder.path(), quick());
    // A socket file that nobody listens on any more, and the lock file of the crashed copy.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(names.socketPath()).constData(),
             sizeof address.sun_path);
    // Binding creates the socket file and closing the descriptor does not remove it. What remains
    // is a name that refuses connections, as after a crash.
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    // The file exists but no process holds a lock on it. Its mere presence must not make the next
    // copy believe that another one runs.
    QFile lock(names.lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    {
        // The inner block destroys the link before the folder is listed, so the check covers what
        // the destructor leaves behind.
        auto first = running();
        EXPECT_EQ(laterCopy("/after-crash.mid").message, QString());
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
    // The first two cases are complete records refused for their content. The last two stay
    // unfinished on an open connection, so the link has to give up on them after readMs, here 300
    // milliseconds. The NUL case passes its length, 6 + 1 + 11 = 18 bytes, because a plain C
    // string would end at the NUL.
    const std::vector<Case> cases = {
        {"longer than the cap", framed(QByteArray(CopyLink::MaxRecordBytes + 1, 'a'))},
        {"a NUL inside", framed(QByteArray("/a.mid\0/etc/passwd", 18))},
        {"a length that promises more than comes", framed("/b.mid").left(7)},
        {"half a header", QByteArray("\0\0", 2)},
    };
    for (const Case& c : cases) {
        const int s = connectTo(first->socketPath());
        ASSERT_GE(s, 0) << c.what;
        sendAll(s, c.bytes);
        // Dropped: the connection ends without an answer.
        pollfd closed{s, POLLIN, 0};
        // The end of the connection makes the socket readable as well, so this waits for either an
        // answer or a close. The recv below tells them apart.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ::poll(&closed, 1, 0) == 1; }, 20000)) << c.what;
        char answer = 0;
        // 0 is an orderly end and -1 a reset, and both mean dropped. A result of 1 would be an
        // answer byte.
        EXPECT_LE(::recv(s, &answer, 1, 0), 0) << c.what;
        ::close(s);
        EXPECT_TRUE(records.empty()) << c.what;
    }
    EXPECT_EQ(laterCopy("/good.mid").message, QString());
    EXPECT_EQ(records, std::vector<QByteArray>{"/good.mid"});
}

TEST_F(LinkTest, StalledSendersKeepNobodyOut) {
    // Senders that never finish their record, far more than were ever read at once.
    CopyLink::Limits patient = quick();
    // The stalled senders must still be connected when the later copy arrives. With the usual 300
    // milliseconds they could be dropped first, and the test would pass without showing anything.
    patient.readMs = 60000;
    auto first = running(patient);
    std::vector<int> stalled;
    for (int i = 0; i < 50; ++i) {
        stalled.push_back(connectTo(first->socketPath()));
        ASSERT_GE(stalled.back(), 0);
        sendAll(stalled.back(), framed("/never.mid").left(6));
    }
    // Lets the running copy take in the stalled connections before the next sender comes.
    QTest::qWait(50);
    CopyLink::Limits limits = quick();
    // Well below the 60 seconds of patience above, so a copy made to wait behind a stalled sender
    // would fail here instead of outlasting it.
    limits.acknowledgeMs = 5000;
    EXPECT_EQ(laterCopy("/through.mid", limits).message, QString());
    EXPECT_EQ(records, std::vector<QByteArray>{"/through.mid"});
    for (int s : stalled)
        ::close(s);
}

TEST_F(LinkTest, ASenderThatGaveUpBeforeItsRecordWasReadHasItsRecordDropped) {
    auto first = running();
    // The whole record is sent, but the sender is gone before the running copy reads it: it
    // has reported the hand-over as failed, so the song must not play either.
    const int s = connectTo(first->socketPath());
    ASSERT_GE(s, 0);
    sendAll(s, framed("/given-up.mid"));
    ::close(s);
    // The next sender connects after it, so the running copy has taken or dropped the record
    // that was given up before it takes this one.
    EXPECT_EQ(laterCopy("/next.mid").message, QString());
    EXPECT_EQ(records, std::vector<QByteArray>{"/next.mid"});
}

// Accepting a connection needs a new descriptor, while poll and recv on open sockets need none.
// The senders can therefore be watched from this same process while the link is unable to accept.
TEST_F(LinkTest, RunningOutOfDescriptorsOnlyDelaysTheSenders) {
    auto first = running();
    // One hand-over first: the sanitizers need descriptors of their own the first time they
    // look at the link's objects.
    EXPECT_EQ(laterCopy("/before.mid").message, QString());
    // The senders connect and send while there are descriptors to spare; then the running
    // copy has none for a while.
    std::vector<int> senders;
    for (int i = 0; i < 20; ++i) {
        senders.push_back(connectTo(first->socketPath()));
        ASSERT_GE(senders.back(), 0);
        sendAll(senders.back(), framed("/song" + QByteArray::number(i) + ".mid"));
    }
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup returns the lowest free number, and closing it frees that number again.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit none = saved;
    // The limit is one above the highest number allowed. If the lowest free descriptor is 37, a
    // limit of 37 permits 0 to 36, which are all in use, so no new one can be opened. Descriptors
    // already open keep working, and the hard limit is untouched so that the old value can be set
    // again.
    none.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // Turns the event loop while no descriptor is free, so that the link meets the failure.
    QTest::qWait(300);
    // Sampled while the limit is in force but checked after it is lifted, so that reporting a
    // failure has descriptors to use.
    const bool anyWhileOut = std::any_of(senders.begin(), senders.end(), acknowledged);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(anyWhileOut);
    // Descriptors are free again: the link still listens and takes every sender.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(senders.begin(), senders.end(), acknowledged); }, 20000));
    // The 20 senders and the one hand-over before them make 21 records.
    EXPECT_EQ(records.size(), senders.size() + 1);
    for (int s : senders)
        ::close(s);
    EXPECT_EQ(laterCopy("/after.mid").message, QString());
}

TEST_F(LinkTest, CopiesThatListenInDifferentPlacesMeetThroughTheLockInTheSettingsFolder) {
    // Each copy chooses where it would listen from its own environment; only the lock's
    // folder is shared.
    QTemporaryDir sockets;
    const QString one = sockets.filePath("one"), two = sockets.filePath("two");
    for (const QString& f : {one, two}) {
        ASSERT_TRUE(QDir().mkpath(f));
        ::chmod(QFile::encodeName(f).constData(), 0700);
    }
    // An empty string stands for no socket folder. The copy then listens on a name that starts
    // with '@' and is not a file.
    const struct {
        const char* what;
        QString first, later;
    } cases[] = {
        {"two folders", one, two},
        {"a folder, then none", one, QString()},
        {"none, then a folder", QString(), two},
        {"none, twice", QString(), QString()},
    };
    for (const auto& c : cases) {
        // The fixture and its list serve all four cases, so each starts with the list emptied.
        records.clear();
        CopyLink first(folder.path(), c.first, quick());
        ASSERT_TRUE(first.claimOrHandOver({}).runs) << c.what;
        first.serve([this](const QByteArray& record) { records.push_back(record); });
        EXPECT_EQ(first.socketPath().startsWith('@'), c.first.isEmpty()) << c.what;
        // The lock file carries the address the first copy listens on. A later copy whose own
        // folder differs can learn from it where to connect, so the text must match socketPath()
        // exactly, '@' included.
        EXPECT_EQ(platform::CopyLock::written(first.lockPath()),
                  QFile::encodeName(first.socketPath()))
            << c.what;
        std::atomic<bool> ended{false};
        CopyLink::Claim claim;
        std::thread copy([&] {
            CopyLink later(folder.path(), c.later, quick());
            claim = later.claimOrHandOver("/music/" + QByteArray(c.what) + ".mid");
            ended = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.load(); }, 30000)) << c.what;
        copy.join();
        EXPECT_FALSE(claim.runs) << c.what;
        EXPECT_EQ(claim.message, QString()) << c.what;
        EXPECT_EQ(records, std::vector<QByteArray>{"/music/" + QByteArray(c.what) + ".mid"})
            << c.what;
        // Closing gives up the socket and the lock. The next case needs the lock free, and the
        // check below needs its file gone.
        first.close();
        EXPECT_TRUE(filesLeft().isEmpty()) << c.what;
    }
}

TEST(CopyLock, OneHolderAtATimeAndTheFileGoesWithTheLock) {
    QTemporaryDir folder;
    const QString path = folder.filePath("x.lock");
    platform::CopyLock a, b;
    EXPECT_EQ(a.tryTake(path), platform::CopyLock::Outcome::Taken);
    // Two lock objects exclude each other even within one process. The link tests rely on this
    // when they play several copies on threads; a lock owned by the process as a whole would let
    // both in.
    EXPECT_EQ(b.tryTake(path), platform::CopyLock::Outcome::HeldByAnother);
    a.release();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(b.tryTake(path), platform::CopyLock::Outcome::Taken);
    // A lock file that cannot be made is reported differently from a lock that is held, so a
    // caller does not mistake a missing folder for a running copy.
    EXPECT_EQ(platform::CopyLock().tryTake(folder.filePath("missing/x.lock")),
              platform::CopyLock::Outcome::Unavailable);
}

TEST(LinkName, EverySpellingOfOneSettingsFolderGivesOneName) {
    QTemporaryDir base;
    const QString real = base.filePath("config/cantivo/");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(base.filePath("config"), base.filePath("link")));
    const QString name = platform::linkBaseName(real);
    // One spelling steps through "other", which does not exist, and two go through the link to
    // config. All lead to the same folder, so they must give the same name; otherwise two copies
    // with the same settings would not find each other.
    const QStringList spellings = {
        base.filePath("config/cantivo"),    base.filePath("config//cantivo//"),
        base.filePath("config/./cantivo/"), base.filePath("other/../config/cantivo/"),
        base.filePath("link/cantivo/"),     base.filePath("link/../config/cantivo/"),
    };
    for (const QString& spelling : spellings)
        EXPECT_EQ(platform::linkBaseName(spelling), name) << spelling.toStdString();
    // Relative to the working folder.
    const QString start = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base.path()));
    EXPECT_EQ(platform::linkBaseName("config/cantivo"), name);
    EXPECT_EQ(platform::linkBaseName("./link/cantivo/"), name);
    // The working folder belongs to the whole process and base is deleted at the end of the test,
    // so it has to be set back.
    QDir::setCurrent(start);
    // A folder not made yet resolves as written, and another folder is another name.
    EXPECT_EQ(platform::linkBaseName(base.filePath("link/new/./cantivo")),
              platform::linkBaseName(base.filePath("config/new/cantivo/")));
    EXPECT_NE(platform::linkBaseName(base.filePath("config/other/")), name);
    EXPECT_TRUE(name.startsWith("cantivo-"));
}

TEST(LinkName, PathsResolveAsTheSystemFindsThem) {
    QTemporaryDir base;
    ASSERT_TRUE(QDir().mkpath(base.filePath("a/b")));
    ASSERT_TRUE(QFile::link(base.filePath("a/b"), base.filePath("deep")));
    // The temporary folder may itself lie behind a link, so the expected paths are built from its
    // canonical form.
    const QByteArray root = QFile::encodeName(QDir(base.path()).canonicalPath());
    // The link "deep" leads to a/b, so "deep/.." is a, not the folder that holds the link. In
    // "deep/../missing/../x" the missing part is cancelled by the ".." after it, and x, which does
    // not exist either, is appended as written, giving a/x. Going up from the root stays at the
    // root.
    const struct {
        QString path;
        QByteArray resolved;
    } cases[] = {
        {base.filePath("a/b/"), root + "/a/b"},
        // ".." after a link leaves the link's target, as the system does.
        {base.filePath("deep/.."), root + "/a"},
        {base.filePath("deep/../missing/../x"), root + "/a/x"},
        {"/", "/"},
        {"/..", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::resolvedPath(QFile::encodeName(c.path)), c.resolved)
            << c.path.toStdString();
}

// XDG_RUNTIME_DIR and XDG_STATE_HOME for one test, restored afterwards.
class RuntimeFolderTest : public ::testing::Test {
protected:
    // Pointing XDG_STATE_HOME into the temporary folder makes the program's own folder appear
    // there, at the path own() returns, instead of in the home of whoever runs the tests.
    void SetUp() override {
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        savedState = qgetenv("XDG_STATE_HOME");
        ASSERT_TRUE(base.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(base.filePath("state")));
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("XDG_STATE_HOME", savedState);
    }
    // The mode is set after the folder is made, because the umask would limit a mode given at
    // creation. It applies to the last folder of the path, while parents made on the way keep
    // their default modes. Calling this for an existing folder just changes its mode.
    QString folder(const QString& name, mode_t mode) {
        const QString path = base.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }
    QString own() const { return base.filePath("state/cantivo/link"); }

    QTemporaryDir base;
    QByteArray savedRuntime, savedState;
};

TEST_F(RuntimeFolderTest, OnlyAnAbsoluteFolderOfTheUsersOwnThatNobodyElseMayEnterIsUsed) {
    const QString good = folder("good", 0700);
    ASSERT_TRUE(QFile::link(good, base.filePath("link")));
    // A folder whose socket path would not fit a local socket address: 108 bytes in all.
    const QString deep =
        folder("d" + QString(std::max<qsizetype>(1, 120 - base.path().size() - 2), 'x'), 0700);
    // With a base path of 20 characters, deep is 20 + 1 + 1 + 98 = 120 characters long, past 108
    // before a socket name is even added. Where usedAsIs is false, the answer must be own()
    // instead.
    const struct {
        const char* what;
        QByteArray runtime;
        bool usedAsIs;
    } cases[] = {
        {"own", QFile::encodeName(good), true},
        {"unset", {}, false},
        {"readable", QFile::encodeName(folder("readable", 0755)), false},
        {"writable by all", QFile::encodeName(folder("writable", 0777)), false},
        {"a link", QFile::encodeName(base.filePath("link")), false},
        {"relative", "good", false},
        {"too long for a socket", QFile::encodeName(deep), false},
    };
    const QString start = QDir::currentPath();
    // From here the relative name "good" leads to a folder that passes every other check, so it
    // can be refused only for being relative.
    QDir::setCurrent(base.path());
    for (const auto& c : cases) {
        qputenv("XDG_RUNTIME_DIR", c.runtime);
        const QString chosen = platform::runtimeFolder(32);
        EXPECT_EQ(chosen, c.usedAsIs ? QFile::decodeName(c.runtime) : own()) << c.what;
        EXPECT_TRUE(platform::isPrivateFolder(chosen)) << c.what;
        EXPECT_FALSE(chosen.startsWith("/tmp/cantivo")) << c.what;
    }
    QDir::setCurrent(start);
}

TEST_F(RuntimeFolderTest, TheProgramsOwnFolderIsUsedOnlyWhenItIsPrivate) {
    qunsetenv("XDG_RUNTIME_DIR");
    const QString target = folder("target", 0700);
    // The first case prepares nothing, so runtimeFolder() has to make the folder itself. In the
    // last one the target is private, and still the link to it is refused.
    const struct {
        const char* what;
        std::function<void()> make;
        bool used;
    } cases[] = {
        {"made here", [] {}, true},
        {"open to others", [&] { folder("state/cantivo/link", 0777); }, false},
        {"a link to a private folder", [&] { QFile::link(target, own()); }, false},
    };
    for (const auto& c : cases) {
        // Removes what the previous case made. target lies outside this tree and is needed again,
        // and a link to it is removed without being followed.
        QDir(base.filePath("state")).removeRecursively();
        QDir().mkpath(base.filePath("state/cantivo"));
        c.make();
        // With XDG_RUNTIME_DIR unset there is no other folder to turn to, so refusing the
        // program's own gives an empty string.
        EXPECT_EQ(platform::runtimeFolder(32), c.used ? own() : QString()) << c.what;
    }
}

// Folders made for the test, some of them another user's; the tests need root.
class TrustTest : public RuntimeFolderTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to make folders of another user";
        RuntimeFolderTest::SetUp();
    }
    // Gives away the last folder of the path only. A test that needs a parent to be the other
    // user's as well must name that parent in a call of its own.
    QString others(const QString& name, mode_t mode) {
        const QString path = folder(name, mode);
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
        return path;
    }
};

TEST_F(TrustTest, AWayThatAnotherUserCanChangeIsNotTrusted) {
    const QString own = folder("own/deep", 0700);
    ASSERT_TRUE(QFile::link(own, base.filePath("tolink")));
    const QString theirs = others("theirs", 0755);
    folder("theirs/inner", 0700);
    ASSERT_TRUE(QFile::link(theirs, base.filePath("totheirs")));
    ASSERT_TRUE(QFile::link(own, base.filePath("plantedlink")));
    // lchown changes the owner of the link itself. chown would follow it and give away the folder
    // it points to.
    ASSERT_EQ(::lchown(QFile::encodeName(base.filePath("plantedlink")).constData(), Nobody, Nobody),
              0);
    folder("open", 0777);
    folder("open/inside", 0700);
    // In a folder with the sticky bit, an entry can be renamed or removed only by its owner, the
    // folder's owner or root. Others may add entries but cannot swap this one, which is why
    // sticky/inside is trusted and open/inside is not.
    folder("sticky", 01777);
    folder("sticky/inside", 0700);
    // The whole way counts, not just the folder at its end. theirs/inner is private and this
    // user's, but the owner of theirs could put another in its place. plantedlink leads to a
    // trusted folder, but its owner could replace the link.
    const struct {
        const char* what;
        QString path;
        bool trusted;
    } cases[] = {
        {"the user's own folders", own, true},
        {"a link of the user's to them", base.filePath("tolink"), true},
        {"through a link of the user's", base.filePath("tolink/"), true},
        {"in a folder that all may write", base.filePath("open/inside"), false},
        {"in a sticky folder that all may write", base.filePath("sticky/inside"), true},
        {"in another user's folder", base.filePath("theirs/inner"), false},
        {"a link to another user's folder", base.filePath("totheirs/inner"), false},
        {"another user's link", base.filePath("plantedlink"), false},
        {"relative", "own", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::onlyThisUserCanChange(c.path), c.trusted) << c.what;
}

TEST_F(TrustTest, AStateFolderThatAnotherUserPlantedOrLinkedLeavesTheSocketOutOfTheFiles) {
    qunsetenv("XDG_RUNTIME_DIR");
    // In the first case the last folder has a private mode but the wrong owner. In the second the
    // way leads through this user's link into a folder that belongs to the other user and that
    // everybody may write.
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"their link folder in a state folder all may write",
         [&] {
             ::chmod(QFile::encodeName(base.filePath("state")).constData(), 0777);
             others("state/cantivo", 0755);
             others("state/cantivo/link", 0700);
         }},
        {"a link to their folder that all may write",
         [&] {
             const QString target = others("target", 0777);
             QFile::link(target, base.filePath("state/cantivo"));
         }},
    };
    for (const auto& c : cases) {
        QDir(base.filePath("state")).removeRecursively();
        // The second case makes target outside the state folder, so it needs a removal of its own.
        QDir(base.filePath("target")).removeRecursively();
        QDir().mkpath(base.filePath("state"));
        c.make();
        EXPECT_EQ(platform::runtimeFolder(32), QString()) << c.what;
        // The copy still runs alone: the socket has a name of the abstract namespace.
        EXPECT_TRUE(
            CopyLink(base.path(), platform::runtimeFolder(32), {}).socketPath().startsWith('@'))
            << c.what;
    }
}

// Peers of another user. The tests need root, which can become another user in a child.
class OtherUserTest : public LinkTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as another user";
        // The base class sets the folder to 0700, so it has to run before the folder is opened to
        // everyone.
        LinkTest::SetUp();
        // The other user must reach the socket, so the folder lets everyone in.
        ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
    }
};

TEST_F(OtherUserTest, ACopyDoesNotHandOverToAListenerOfAnotherUser) {
    CopyLink sender(folder.path(), quick());
    const QByteArray path = QFile::encodeName(sender.socketPath());
    // The child sends two things through this pipe: one byte once it listens, then the count of
    // bytes it received.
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
        // Written only after listen has succeeded, so the parent does not connect too early and
        // fail for a reason other than the one under test.
        [[maybe_unused]] auto w = ::write(report[1], &ready, 1);
        const int peer = ::accept(listener, nullptr, nullptr);
        char buffer[256];
        pollfd wait{peer, POLLIN, 0};
        ssize_t got = 0;
        // The wait also ends when the sender hangs up without sending, and read then returns 0. If
        // nothing happens for 3 seconds, got keeps its 0.
        if (::poll(&wait, 1, 3000) > 0)
            got = ::read(peer, buffer, sizeof buffer);
        [[maybe_unused]] auto n = ::write(report[1], &got, sizeof got);
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(report[0], &ready, 1), 1);
    // Calls the sender directly, without a claim, so that the kind of failure and its reason can
    // be checked.
    const platform::HandOverResult sent =
        platform::sendRecord(sender.socketPath(), "/secret/song.mid", 5000);
    EXPECT_EQ(sent.delivery, platform::Delivery::NotDelivered);
    EXPECT_TRUE(sent.reason.contains("not this user's")) << sent.reason.toStdString();
    ssize_t got = -1;
    ASSERT_EQ(::read(report[0], &got, sizeof got), ssize_t(sizeof got));
    // 0 or -1 means that not one byte arrived. The sender therefore has to check who is listening
    // before it writes, not after.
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
    // Connecting to a socket file needs write permission on it. Without this the child would fail
    // at connect with status 3, and the running copy's own check of the peer would not be reached.
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);
    const QByteArray record = framed("/planted.mid");
    // The child inherits the running link along with everything else. It ends through _exit, which
    // runs no exit handlers, so the link's clean-up at exit cannot remove the parent's socket and
    // lock from here.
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
        // A closed connection also ends the poll, but read then returns 0, which counts as no
        // acknowledgement.
        const bool acknowledged = ::poll(&wait, 1, 3000) > 0 && ::read(s, &answer, 1) == 1;
        ::_exit(acknowledged ? 1 : 0);
    }
    int status = -1;
    // WNOHANG lets the wait go on turning the event loop, so the running copy can deal with the
    // connection. A blocking waitpid would hold this thread until the child gave up, and the lack
    // of an answer would prove nothing.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20000));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(records.empty());
}

} // namespace
