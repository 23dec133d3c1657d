/*
 * Checks the small text file that holds a song's left and right volume and a lock value: how its
 * path is formed, which bytes are written and what the reader accepts. The reader returns an
 * optional, empty when there is no usable file, so the tests check that it has a value before
 * looking at the numbers. The last test makes a write fail part way by limiting the file size of
 * the process, and expects the earlier file to be intact.
 */
#include "core/rememberedvolume.h"

#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using cantivo::readrememberedvolume;
using cantivo::RememberedVolume;

class RememberedVolumeFile : public ::testing::Test {
protected:
    // Writes to the current value of path, which a test may change first. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    QString write(const QByteArray& bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray contents() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Must stay declared before path, whose initializer uses it.
    QTemporaryDir dir;
    QString path = dir.filePath("Song.vol");
};

// Only the last extension is replaced, so a.b.rmi keeps its first dot and becomes a.b.vol.
TEST_F(RememberedVolumeFile, PathReplacesTheExtension) {
    EXPECT_EQ(cantivo::volumefilepath("/music/Song.MID"), "/music/Song.vol");
    EXPECT_EQ(cantivo::volumefilepath("/music/a.b.rmi"), "/music/a.b.vol");
}

// The bytes are compared as well as the values read back, because the reader also takes numbers
// without the blank and would not notice its loss.
TEST_F(RememberedVolumeFile, WrittenWithHeaderAndBlankBeforeEachNumber) {
    ASSERT_TRUE(cantivo::writerememberedvolume(path, {20, 40, 0}).ok);
    EXPECT_EQ(contents(), QByteArray("Cantivo Volume Settings File\r\n 20\r\n 40\r\n 0\r\n"));
    const auto back = readrememberedvolume(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->left, 20);
    EXPECT_EQ(back->right, 40);
    EXPECT_EQ(back->lock, 0);
}

TEST_F(RememberedVolumeFile, ReaderAcceptsOnlyFourFieldsInRange) {
    // Placed after the fields this tail is ignored; placed before them it pushes them past the
    // part of the file that is read.
    const QByteArray tail = QByteArray(100 * 1024, 'x');
    // The first field is a header whose text is not checked; then come left and right from 0 to
    // 100 and lock as 0 or 1. Rounding precedes use: 20.5 gives 20, 40.6 gives 41 and 0.5 gives 0.
    // An exponent counts, so 1e3 is out of range and not read as 1.
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<RememberedVolume> expected;
    } cases[] = {
        {"as written", "Cantivo Volume Settings File\r\n 20\r\n 40\r\n 1\r\n", {{20, 40, 1}}},
        {"line feeds only, no last line end", "Header\n0\n100\n0", {{0, 100, 0}}},
        {"commas separate fields", "Header, 30,60\r\n1\r\n", {{30, 60, 1}}},
        {"numbers round half to even", "H\r\n20.5\r\n 40.6\r\n0.5\r\n", {{20, 41, 0}}},
        {"leading number of a field", "H\r\n12abc\r\n 7 %\r\n1\r\n", {{12, 7, 1}}},
        {"long tail after the fields", "H\r\n 5\r\n 6\r\n 1\r\n" + tail, {{5, 6, 1}}},
        {"left 101", "H\r\n 101\r\n 40\r\n 0\r\n", std::nullopt},
        {"right below 0", "H\r\n 20\r\n-1\r\n 0\r\n", std::nullopt},
        {"lock 2", "H\r\n 20\r\n 40\r\n 2\r\n", std::nullopt},
        {"three lines", "Cantivo Volume Settings File\r\n 20\r\n 40\r\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"exponent beyond the scale", "H\r\n1e3\r\n 40\r\n 0\r\n", std::nullopt},
        {"fields only past what is read", tail + "\r\n 20\r\n 40\r\n 0\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        write(c.bytes);
        const auto read = readrememberedvolume(path);
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.what;
        if (read) {
            EXPECT_EQ(read->left, c.expected->left) << c.what;
            EXPECT_EQ(read->right, c.expected->right) << c.what;
            EXPECT_EQ(read->lock, c.expected->lock) << c.what;
        }
    }
}

TEST_F(RememberedVolumeFile, NoFileOrAFolderReadsAsNone) {
    EXPECT_FALSE(readrememberedvolume(path));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder.vol"));
    EXPECT_FALSE(readrememberedvolume(dir.filePath("Folder.vol")));
}

TEST_F(RememberedVolumeFile, NameIsFoundWhateverItsLetterCase) {
    // From here write() creates SONG.VOL, while the lookup below asks for Song.vol.
    path = dir.filePath("SONG.VOL");
    write("H\r\n 1\r\n 2\r\n 0\r\n");
    const auto read = readrememberedvolume(dir.filePath("Song.vol"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->right, 2);
}

TEST_F(RememberedVolumeFile, FailedWriteLeavesTheOldFileWhole) {
    const QByteArray old("Cantivo Volume Settings File\r\n 10\r\n 10\r\n 1\r\n");
    write(old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The header line alone is longer than 20 bytes, so the write cannot finish. Only the soft
    // limit is lowered, since an ordinary process could not raise the hard one again.
    small.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const fs::Result written = cantivo::writerememberedvolume(path, {20, 40, 0});
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // go to a file as well.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.description.isEmpty());
    EXPECT_EQ(contents(), old);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Song.vol"});
}

} // namespace
