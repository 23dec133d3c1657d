/*
 * Checks the file layer on real files in a temporary folder: finding names without regard to
 * letter case, listing, opening, renaming, copying, moving, deleting and writing, and then the
 * drives of a mount table. Calls answer with a Result whose ok flag and description are both
 * compared, since different failures carry different texts. The tests set up and inspect files
 * through Qt and system calls, so the layer is not used to check itself. Tests that change rights
 * or process limits put them back before they check anything that depends on them.
 */
#include "platform/fs/fs.h"
#include "support/ordinaryuser.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test works in a folder of its own, which QTemporaryDir deletes with everything in it at the
// end.
class FsTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    void write(const QString& name, const QByteArray& contents) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    // A file that cannot be opened gives "<missing>", which keeps it apart from an empty file.
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }
    // Hidden entries are included, so a temporary file left behind by a write shows up.
    // QDir::System is not asked for, so FIFOs and dangling links are not listed and need checks of
    // their own.
    QStringList names() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The member hides the system call of the same name, hence the leading :: in its body.
    void mkfifo(const QString& name) const {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0644), 0);
    }

    QTemporaryDir dir;
};

// Each part of the path is matched in turn. An exact spelling wins over one in another case, and a
// part that matches nothing stays as it was asked for.
TEST_F(FsTest, ResolveMatchesMissingComponentsWithoutRegardToCase) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("Midi/Deep"));
    write("Midi/Deep/SONG.MID", "song");
    write("Midi/both.mid", "lower");
    write("Midi/BOTH.MID", "upper");
    struct {
        const char* asked;
        const char* stored;
    } cases[] = {
        {"Midi/Deep/SONG.MID", "Midi/Deep/SONG.MID"}, // exact spelling
        {"midi/deep/Song.mid", "Midi/Deep/SONG.MID"}, // every component in another case
        {"Midi/both.mid", "Midi/both.mid"},           // the exact spelling wins
        {"Midi/BOTH.MID", "Midi/BOTH.MID"},           //
        {"MIDI/Deep/none.mid", "Midi/Deep/none.mid"}, // a new name keeps its spelling
        {"Nowhere/Deep/x.mid", "Nowhere/Deep/x.mid"}, // nothing matches: as spelled
        {"midi/deep/", "Midi/Deep/"},                 // a trailing slash stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs::resolve(path(c.asked)), path(c.stored)) << c.asked;
}

// Which of the two comes first depends on the file system, so the expected name is taken from an
// unsorted listing and not written down.
TEST_F(FsTest, ResolveTakesTheFirstInTheFoldersOrderWhenOnlyTheCaseDiffers) {
    write("song.mid", "a");
    write("SONG.MID", "b");
    const QStringList inOrder = QDir(dir.path()).entryList(QDir::Files, QDir::Unsorted);
    ASSERT_EQ(inOrder.size(), 2);
    EXPECT_EQ(fs::resolve(path("Song.mid")), path(inOrder.first()));
}

TEST_F(FsTest, ANameInTheNameFormOpensTheStoredFile) {
    write("SONG.MID", "MThd");
    fs::InputFile file;
    ASSERT_TRUE(file.open(path("Song.mid")).ok);
    EXPECT_EQ(file.file().readAll(), "MThd");
}

// Links are followed and what they lead to is judged: a link to a song opens, a dangling one does
// not. /dev/null could be opened but is no regular file, so it is reported as not found. A missing
// folder has its own description.
TEST_F(FsTest, OpenForReadingSucceedsOnlyForRegularFiles) {
    write("song.mid", "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mid"));
    ASSERT_TRUE(QFile::link(path("song.mid"), path("link.mid")));
    ASSERT_TRUE(QFile::link(path("gone.mid"), path("dangling.mid")));
    struct {
        QString file;
        bool ok;
        const char* description;
    } cases[] = {
        {path("song.mid"), true, ""},
        {path("SONG.MID"), true, ""},
        {path("link.mid"), true, ""},
        {path("missing.mid"), false, "File not found"},
        {path("nofolder/missing.mid"), false, "Path not found"},
        {path("folder.mid"), false, "File not found"},
        {path("dangling.mid"), false, "File not found"},
        {"/dev/null", false, "File not found"},
        {"", false, "File not found"},
    };
    for (const auto& c : cases) {
        const fs::Result r = fs::openForReading(c.file);
        EXPECT_EQ(r.ok, c.ok) << c.file.toStdString();
        EXPECT_EQ(r.description, c.description) << c.file.toStdString();
        EXPECT_EQ(fs::canOpenForReading(c.file), c.ok);
    }
}

TEST_F(FsTest, OpeningAFifoFailsAtOnceInsteadOfWaitingForAWriter) {
    mkfifo("pipe.mid");
    // Opening a FIFO for reading normally waits until someone opens it for writing. The call runs
    // on another thread so that the test can notice such a wait.
    auto opening =
        std::async(std::launch::async, [&] { return fs::openForReading(path("pipe.mid")); });
    // Without a writer, the get() below would wait for ever if the open had blocked.
    if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "opening a FIFO blocked";
        // Release the blocked reader so that the test can end.
        const int writer = ::open(QFile::encodeName(path("pipe.mid")).constData(), O_WRONLY);
        ::close(writer);
    }
    const fs::Result r = opening.get();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.description, "File not found");
}

// A link to a file is listed, while a link to a folder, a FIFO, a folder and a hidden file are
// not.
TEST_F(FsTest, ListFilesGivesVisibleRegularFilesAfterLinks) {
    write("A.MID", "");
    write("b.Rmi", "");
    write(".x.mid", "");
    ASSERT_TRUE(QDir(dir.path()).mkdir("e.mid"));
    ASSERT_TRUE(QFile::link(path("A.MID"), path("link.mid")));
    ASSERT_TRUE(QFile::link(path("e.mid"), path("folderlink.mid")));
    mkfifo("pipe.mid");
    write("Ünï.txt", "");
    // The old entry must vanish: the list is replaced, not added to.
    QStringList names{"stale"};
    ASSERT_TRUE(fs::listFiles(path(""), names).ok);
    names.sort();
    EXPECT_EQ(names, (QStringList{"A.MID", "b.Rmi", "link.mid", "Ünï.txt"}));

    // With a test on the names' bytes: only what it accepts, by the same rules.
    const fs::NameFilter everything = [](const char*, std::size_t) { return true; };
    // The filter gets the name as bytes with a length. Checking the length first keeps name +
    // length - 4 from pointing before the start of a short name.
    const fs::NameFilter txt = [](const char* name, std::size_t length) {
        return length >= 4 && std::string_view(name + length - 4, 4) == ".txt";
    };
    const struct {
        fs::NameFilter filter;
        QStringList names;
    } cases[] = {{everything, {"A.MID", "b.Rmi", "link.mid", "Ünï.txt"}}, {txt, {"Ünï.txt"}}};
    for (const auto& c : cases) {
        names = QStringList{"stale"};
        ASSERT_TRUE(fs::listFiles(path(""), names, c.filter).ok);
        names.sort();
        EXPECT_EQ(names, c.names);
    }
}

// Links to folders are left out here, although listFiles does include links to files.
TEST_F(FsTest, ListFoldersGivesVisibleSubfoldersWithoutLinks) {
    for (const char* sub : {"Rock", "jazz", ".hidden"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
    write("file.mid", "");
    ASSERT_TRUE(QFile::link(path("Rock"), path("loop")));
    QStringList names;
    ASSERT_TRUE(fs::listFolders(dir.path(), names).ok);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Rock", "jazz"}));
}

// A failed listing still empties the caller's list, with a filter or without, so old names cannot
// be taken for the folder's contents.
TEST_F(FsTest, ListingAFolderThatCannotBeReadGivesAnEmptyList) {
    write("file.mid", "");
    for (const QString& folder : {path("missing"), path("file.mid")}) {
        QStringList names{"stale"};
        const fs::Result r = fs::listFiles(folder, names);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.description, "Path not found") << folder.toStdString();
        EXPECT_TRUE(names.isEmpty());
        names = QStringList{"stale"};
        const fs::Result filtered =
            fs::listFiles(folder, names, [](const char*, std::size_t) { return true; });
        EXPECT_EQ(filtered.description, "Path not found") << folder.toStdString();
        EXPECT_TRUE(names.isEmpty());
    }
}

// A target that exists in any letter case blocks the rename, and so does the file's own exact
// name.
TEST_F(FsTest, RenameNeverReplacesAnExistingFile) {
    write("old.mid", "old");
    write("taken.mid", "taken");
    write("Other.MID", "other");
    struct {
        const char* to;
        const char* description;
    } cases[] = {
        {"taken.mid", "File already exists"},
        {"OTHER.mid", "File already exists"}, // the same name in another case
        {"old.mid", "File already exists"},   // its own name
    };
    for (const auto& c : cases) {
        const fs::Result r = fs::renameFile(path("old.mid"), path(c.to));
        EXPECT_FALSE(r.ok) << c.to;
        EXPECT_EQ(r.description, c.description) << c.to;
    }
    EXPECT_EQ(names(), (QStringList{"Other.MID", "old.mid", "taken.mid"}));
    EXPECT_EQ(read("taken.mid"), "taken");
    EXPECT_EQ(read("Other.MID"), "other");
}

// The source is found in any letter case, and the new name is stored as it was given. A target
// that matches only the file itself in another case does not count as taken, so the case of a name
// can be changed.
TEST_F(FsTest, RenameMovesTheFileToItsNewName) {
    write("SONG.MID", "song");
    ASSERT_TRUE(fs::renameFile(path("Song.mid"), path("New Name.mid")).ok);
    EXPECT_EQ(names(), QStringList{"New Name.mid"});
    EXPECT_EQ(read("New Name.mid"), "song");
    // Only the letter case changes.
    ASSERT_TRUE(fs::renameFile(path("New Name.mid"), path("new name.MID")).ok);
    EXPECT_EQ(names(), QStringList{"new name.MID"});
}

// A missing folder gives the same description on either side of the rename, and the source stays
// in place when the target's folder is missing.
TEST_F(FsTest, RenameReportsAMissingFileOrFolder) {
    const struct {
        QString from;
        const char* description;
    } cases[] = {{path("missing.mid"), "File not found"},
                 {path("nofolder/missing.mid"), "Path not found"}};
    for (const auto& c : cases) {
        const fs::Result r = fs::renameFile(c.from, path("new.mid"));
        EXPECT_EQ(r.description, c.description);
    }
    write("song.mid", "x");
    EXPECT_EQ(fs::renameFile(path("song.mid"), path("nofolder/new.mid")).description,
              "Path not found");
    EXPECT_TRUE(exists("song.mid"));
}

// 300 characters exceed the 255 bytes that Linux file systems commonly allow for one name, and
// 5000 exceed the limit of 4096 for a whole path.
TEST_F(FsTest, ANameOrPathTooLongIsABadFileName) {
    write("song.mid", "x");
    const QString longName(300, 'n');
    EXPECT_EQ(fs::renameFile(path("song.mid"), path(longName + ".mid")).description,
              "Bad file name or number");
    EXPECT_TRUE(exists("song.mid"));
    EXPECT_EQ(fs::openForReading(path(QString(5000, 'p'))).description, "Bad file name or number");
}

// A folder is reported as not found and left alone, even though its name looks like a song's.
TEST_F(FsTest, RemoveDeletesFilesOnly) {
    write("SONG.MID", "");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mid"));
    EXPECT_EQ(fs::removeFile(path("folder.mid")).description, "File not found");
    EXPECT_EQ(fs::removeFile(path("missing.mid")).description, "File not found");
    EXPECT_EQ(fs::removeFile(path("nofolder/x.mid")).description, "Path not found");
    EXPECT_TRUE(fs::removeFile(path("Song.mid")).ok);
    EXPECT_EQ(names(), QStringList{"folder.mid"});
}

TEST_F(FsTest, AFileHeldOpenCannotBeRenamedMovedOrDeleted) {
    write("song.mid", "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
    {
        // The file counts as open for as long as this object lives. It was opened under another
        // spelling than the calls below use, so the hold belongs to the file and not to the text
        // of its name.
        fs::InputFile held;
        ASSERT_TRUE(held.open(path("SONG.mid")).ok);
        EXPECT_EQ(fs::renameFile(path("song.mid"), path("new.mid")).description,
                  "File already open");
        EXPECT_EQ(fs::moveFile(path("song.mid"), path("other/song.mid")).description,
                  "File already open");
        EXPECT_EQ(fs::removeFile(path("song.mid")).description, "File already open");
        EXPECT_TRUE(exists("song.mid"));
        // Reading a copy of it is fine.
        EXPECT_TRUE(fs::copyFile(path("song.mid"), path("copy.mid")).ok);
    }
    // The end of the block destroyed the InputFile, and with that the same rename goes through.
    EXPECT_TRUE(fs::renameFile(path("song.mid"), path("new.mid")).ok);
}

// The copy takes over the modification time. Copying a file onto itself has a description of its
// own, which comes before the check for an existing target: "SONG.mid" is song.mid, so it gives
// "Permission denied".
TEST_F(FsTest, CopyMakesANewFileAndNeverReplacesOne) {
    write("song.mid", "contents");
    write("taken.mid", "taken");
    ASSERT_TRUE(fs::copyFile(path("Song.mid"), path("copy.mid")).ok);
    EXPECT_EQ(read("copy.mid"), "contents");
    EXPECT_EQ(QFileInfo(path("copy.mid")).lastModified(),
              QFileInfo(path("song.mid")).lastModified());

    const struct {
        const char* to;
        const char* description;
    } cases[] = {{"taken.mid", "File already exists"},
                 {"TAKEN.MID", "File already exists"},
                 {"SONG.mid", "Permission denied"}, // the file itself
                 {"nofolder/song.mid", "Path not found"}};
    for (const auto& c : cases)
        EXPECT_EQ(fs::copyFile(path("song.mid"), path(c.to)).description, c.description) << c.to;
    EXPECT_EQ(read("song.mid"), "contents");
    EXPECT_EQ(read("taken.mid"), "taken");
    EXPECT_EQ(names(), (QStringList{"copy.mid", "song.mid", "taken.mid"}));
}

// A move that copied and then deleted would lose the song if both names meant the same file, so
// this has to be noticed in any letter case.
TEST_F(FsTest, MoveOntoTheFileItselfIsRefusedAndLeavesItWhole) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Midi"));
    write("Midi/Song.mid", "contents");
    write("Midi/taken.mid", "taken");
    const struct {
        const char* to;
        const char* description;
    } cases[] = {{"Midi/Song.mid", "Permission denied"},
                 {"midi/SONG.MID", "Permission denied"},
                 {"Midi/Taken.mid", "File already exists"}};
    for (const auto& c : cases)
        EXPECT_EQ(fs::moveFile(path("Midi/Song.mid"), path(c.to)).description, c.description)
            << c.to;
    EXPECT_EQ(read("Midi/Song.mid"), "contents");
    EXPECT_EQ(read("Midi/taken.mid"), "taken");
}

// The folder is found as "Keep" although "keep" was asked for, while the file takes the new
// spelling "Song.mid".
TEST_F(FsTest, MoveWithinAFileSystemRenames) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Keep"));
    write("SONG.MID", "contents");
    ASSERT_TRUE(fs::moveFile(path("song.mid"), path("keep/Song.mid")).ok);
    EXPECT_FALSE(exists("SONG.MID"));
    EXPECT_EQ(read("Keep/Song.mid"), "contents");
}

// Moving a link puts a readable song at the new place and removes the link, but the file it
// pointed to remains. It must work the same for a relative and an absolute target.
TEST_F(FsTest, MovingALinkLeavesTheSongItNamesAtTheNewPlace) {
    for (const char* folder : {"in", "keep", "outside"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
    write("outside/Rel.mid", "the song");
    const struct {
        const char* what;
        QString target;
    } cases[] = {{"relative", "../outside/Rel.mid"}, {"absolute", path("outside/Rel.mid")}};
    for (const auto& c : cases) {
        ASSERT_EQ(::symlink(QFile::encodeName(c.target).constData(),
                            QFile::encodeName(path("in/Link.mid")).constData()),
                  0);
        ASSERT_TRUE(fs::moveFile(path("in/Link.mid"), path("keep/Link.mid")).ok) << c.what;
        // exists() follows links and would overlook a dangling one left behind, so the entry
        // itself is checked as well.
        EXPECT_FALSE(QFileInfo(path("in/Link.mid")).isSymLink()) << c.what;
        EXPECT_FALSE(exists("in/Link.mid")) << c.what;
        EXPECT_TRUE(fs::canOpenForReading(path("keep/Link.mid"))) << c.what;
        EXPECT_EQ(read("keep/Link.mid"), "the song") << c.what;
        // The song the link named stays where it was.
        EXPECT_EQ(read("outside/Rel.mid"), "the song") << c.what;
        // Clears the target for the next case, since a move does not replace an existing file.
        ASSERT_TRUE(QFile::remove(path("keep/Link.mid")));
    }
}

// A rename cannot cross file systems, so here the contents must arrive by copying and the source
// must be deleted afterwards.
TEST_F(FsTest, MoveToAnotherFileSystemCopiesThenDeletes) {
    QTemporaryDir other(QStringLiteral("/dev/shm/cantivo-fs-test-XXXXXX"));
    struct stat a, b;
    // Different st_dev values mean different file systems. If the temporary folder is on the same
    // one as /dev/shm, or /dev/shm cannot be used, there is nothing to test.
    if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(other.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move to";
    const QByteArray contents(300 * 1024, 'm');
    write("song.mid", contents);
    const QString target = other.path() + "/song.mid";
    ASSERT_TRUE(fs::moveFile(path("song.mid"), target).ok);
    EXPECT_FALSE(exists("song.mid"));
    QFile moved(target);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), contents);
}

TEST_F(FsTest, WriteFileReplacesTheContentsWhole) {
    ASSERT_TRUE(fs::writeFile(path("notes.nte"), "first").ok);
    EXPECT_EQ(read("notes.nte"), "first");
    // A mode other than the usual default shows below whether the replacement takes over the old
    // file's mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path("notes.nte")).constData(), 0600), 0);
    // The stored spelling of the name is kept.
    ASSERT_TRUE(fs::writeFile(path("NOTES.NTE"), "second").ok);
    EXPECT_EQ(read("notes.nte"), "second");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("notes.nte")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A single name means that no temporary file stayed behind and that "NOTES.NTE" did not become
    // a second file.
    EXPECT_EQ(names(), QStringList{"notes.nte"});
}

// The write reaches the file behind the link. Replacing the link itself would leave real.ini with
// the old text.
TEST_F(FsTest, WriteFileThroughALinkKeepsTheLink) {
    write("real.ini", "old");
    ASSERT_TRUE(QFile::link(path("real.ini"), path("link.ini")));
    ASSERT_TRUE(fs::writeFile(path("link.ini"), "new").ok);
    EXPECT_TRUE(QFileInfo(path("link.ini")).isSymLink());
    EXPECT_EQ(read("real.ini"), "new");
}

// Each of these names exists but leads to no regular file, so the write is refused and the entry
// stays what it was.
TEST_F(FsTest, WriteFileReplacesNothingButARegularFileOrALinkToOne) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    mkfifo("fifo");
    ASSERT_TRUE(QFile::link(path("fifo"), path("fifolink.ini")));
    ASSERT_TRUE(QFile::link("/dev/null", path("device.ini")));
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling.ini")));
    const QStringList before = names();
    for (const char* name : {"folder.ini", "fifo", "fifolink.ini", "device.ini", "dangling.ini"}) {
        SCOPED_TRACE(name);
        const fs::Result r = fs::writeFile(path(name), "settings");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.description, "Permission denied");
    }
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(QFileInfo(path("folder.ini")).isDir());
    // names() does not list the FIFO, so it is checked by lstat, which looks at the entry itself.
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(path("fifo")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The links must still point to the same places, including the one whose target does not
    // exist.
    for (const auto& [link, target] : {std::pair{"fifolink.ini", path("fifo")},
                                       std::pair{"device.ini", QStringLiteral("/dev/null")},
                                       std::pair{"dangling.ini", path("nowhere")}})
        EXPECT_EQ(QFileInfo(path(link)).symLinkTarget(), target) << link;
    // The device behind the link must still be a character device and not have been replaced by a
    // file of settings.
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(FsTest, WriteFileNeverReplacesAFileThatTheUserMayNotWrite) {
    // File modes do not stop root from writing, so the refusal can only be seen with the rights of
    // an ordinary user.
    testsupport::OrdinaryUserRights user;
    // 0444 can be read but not written, and 0000 allows neither. The folder stays writable in both
    // cases, so a plain rename over the file would succeed; the file's own mode has to be
    // respected.
    for (const mode_t mode : {0444, 0000}) {
        SCOPED_TRACE(mode);
        write("mine.lst", "Cantivo Playlist\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path("mine.lst")).constData(), mode), 0);
        const fs::Result r = fs::writeFile(path("mine.lst"), "replaced");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.description, "Permission denied");
        // Makes the file readable again for the check below and writable for the next round.
        ASSERT_EQ(::chmod(QFile::encodeName(path("mine.lst")).constData(), 0644), 0);
        EXPECT_EQ(read("mine.lst"), "Cantivo Playlist\r\n");
        EXPECT_EQ(names(), QStringList{"mine.lst"});
    }
}

TEST_F(FsTest, WriteFileRemovesWhatEarlierWritesOfTheSameFileLeftBehind) {
    // These have one and seven lower-case letters or digits after ".new", and both must go.
    const QStringList leftovers = {".cantivo.ini.new0", ".cantivo.ini.new1z2y3x4"};
    // Near misses that must stay: nothing after ".new", eight characters, capitals, a minus sign,
    // another file's name, no leading dot and, last, a name that fits but belongs to a link.
    const QStringList others = {".cantivo.ini.new",      ".cantivo.ini.new12345678",
                                ".cantivo.ini.newABC",   ".cantivo.ini.new-1",
                                ".other.ini.new1abc",    "cantivo.ini.new1abc",
                                ".cantivo.ini.newlinked"};
    // The last name is left out because it is made as a link just below.
    for (const QString& name : leftovers + others.mid(0, others.size() - 1))
        write(name, "x");
    ASSERT_TRUE(QFile::link(path("elsewhere"), path(others.last())));
    ASSERT_TRUE(fs::writeFile(path("cantivo.ini"), "settings").ok);
    // A link is no leftover of ours, whatever its name.
    EXPECT_TRUE(QFileInfo(path(others.last())).isSymLink());
    // The link is dangling, so names() does not report it and it is not expected here either.
    QStringList expected = others.mid(0, others.size() - 1);
    expected << "cantivo.ini";
    expected.sort();
    QStringList found = names();
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(read("cantivo.ini"), "settings");
}

// Where the folder takes no new file, or the file has a second hard link, the file itself is
// written: it keeps its links, its mode and its other names.
TEST_F(FsTest, WriteFileWritesInPlaceWhereARenameCannotServe) {
    testsupport::OrdinaryUserRights user;
    const QByteArray folder = QFile::encodeName(dir.path());
    const struct {
        const char* what;
        bool readOnlyFolder;
        bool secondLink;
    } cases[] = {
        {"a read-only folder", true, false},
        {"a second hard link", false, true},
        {"both", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old text is longer than the new one, so a file written in place without being
        // shortened would keep a visible tail.
        write("note.nte", "the old text, longer than the new one\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path("note.nte")).constData(), 0640), 0);
        if (c.secondLink) {
            ASSERT_EQ(::link(QFile::encodeName(path("note.nte")).constData(),
                             QFile::encodeName(path("other name.nte")).constData()),
                      0);
        }
        if (c.readOnlyFolder) {
            // Without write permission on the folder, no temporary file can be made there and
            // nothing can be renamed in it.
            ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
        }
        // The folder's rights are restored right after the call, before the checks, so that the
        // clean-up of this round and of the whole folder can work.
        const fs::Result r = fs::writeFile(path("note.nte"), "new text\r\n");
        ::chmod(folder.constData(), 0755);
        EXPECT_TRUE(r.ok) << r.description.toStdString();
        EXPECT_EQ(read("note.nte"), "new text\r\n");
        if (c.secondLink) {
            // Both names still lead to one file. Renaming a new file over the first name would
            // have left the old text under the second.
            EXPECT_EQ(read("other name.nte"), "new text\r\n");
        }
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(path("note.nte")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(st.st_nlink, c.secondLink ? 2u : 1u);
        // Does nothing where the case made no second link.
        QFile::remove(path("other name.nte"));
        QFile::remove(path("note.nte"));
        EXPECT_TRUE(names().isEmpty());
    }
    // A new file still needs a folder that takes it.
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const fs::Result r = fs::writeFile(path("new.nte"), "text");
    ::chmod(folder.constData(), 0755);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.description, "Permission denied");
}

// Writes that fail like a full disk (the process may not make files larger than a few bytes)
// leave the old file as it was, by rename and in place alike.
TEST_F(FsTest, WriteFileOntoAFullDiskKeepsTheOldFile) {
    testsupport::OrdinaryUserRights user;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray old = "old text\r\n";
    // 4096 bytes exceed the limit of 100 set below, while the 10 bytes of the old text fit under
    // it, so the old text can still be written while the limit holds.
    const QByteArray longer(4096, 'x');
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "by rename");
        write("note.nte", old);
        // A folder that takes no new file forces the write in place, as in the test above.
        if (inPlace) {
            ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
        }
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write fails with an error that writeFile can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = limit;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise it again
        // without special rights.
        small.rlim_cur = 100;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const fs::Result r = fs::writeFile(path("note.nte"), longer);
        // The limit and the signal handler affect the whole process, so they are restored before
        // anything else is written.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler);
        ::chmod(folder.constData(), 0755);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.description.isEmpty());
        EXPECT_EQ(read("note.nte"), old);
        // The half-written temporary file must be gone as well.
        EXPECT_EQ(names(), QStringList{"note.nte"});
    }
}

// The missing folder is not created on the way.
TEST_F(FsTest, WriteFileIntoAMissingFolderFails) {
    const fs::Result r = fs::writeFile(path("nofolder/x.ini"), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.description, "Path not found");
    EXPECT_TRUE(names().isEmpty());
}

// Only three mount points remain. The kernel's own file systems, tmpfs and the squashfs image are
// dropped, and so is the ext4 entry mounted below /dev. The repeated /home appears once, the
// escape \040 becomes a blank, and the empty and malformed lines are skipped.
TEST(Drives, MountTableGivesRootAndRealFileSystems) {
    const QByteArray table = "proc /proc proc rw 0 0\n"
                             "sysfs /sys sysfs rw 0 0\n"
                             "/dev/sda1 / ext4 rw 0 0\n"
                             "tmpfs /run tmpfs rw 0 0\n"
                             "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                             "/dev/sda2 /home ext4 rw 0 0\n"
                             "/dev/sdb1 /media/u/USB\\040STICK vfat rw 0 0\n"
                             "/dev/loop0 /snap/core/1 squashfs ro 0 0\n"
                             "/dev/sda2 /home ext4 rw 0 0\n"
                             "/dev/sdc1 /dev/odd ext4 rw 0 0\n"
                             "\n"
                             "garbage\n";
    EXPECT_EQ(fs::drivesInMountTable(table), (QStringList{"/", "/home", "/media/u/USB STICK"}));
    // The root is listed even when the table is empty, so callers always have one drive.
    EXPECT_EQ(fs::drivesInMountTable({}), QStringList{"/"});
    EXPECT_EQ(fs::drives().value(0), "/");
}

// A mount point holds a path only at a whole folder name: "/homework/a.mid" begins with the
// letters of "/home" but belongs to "/", and "/home/u/external" belongs to "/home" and not to
// "/home/u/ext".
TEST(Drives, TheDriveOfAPathIsTheLongestMountPointHoldingIt) {
    const QStringList drives{"/", "/home", "/home/u/ext"};
    const struct {
        const char* path;
        const char* drive;
    } cases[] = {{"/", "/"},
                 {"/usr/share", "/"},
                 {"/home", "/home"},
                 {"/home/u/Music", "/home"},
                 {"/home/u/ext/a.mid", "/home/u/ext"},
                 {"/homework/a.mid", "/"},
                 {"/home/u/external", "/home"}};
    for (const auto& c : cases)
        EXPECT_EQ(fs::driveOf(c.path, drives), c.drive) << c.path;
}

} // namespace
