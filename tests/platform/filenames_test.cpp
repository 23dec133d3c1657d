// File names as bytes: every name keeps its exact bytes through the file layer, names that are
// not UTF-8 show a replacement mark, and such a file lists, opens, renames and deletes.
#include "platform/convert/filenames.h"
#include "platform/fs/fs.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Each case goes from bytes to a name and back without loss, while the shown text has one mark for
// every byte that cannot be decoded: the sequence cut short shows two marks for its two bytes.
TEST(FileNames, EveryNameKeepsItsBytesAndShowsUndecodableOnesAsAMark) {
    const struct {
        const char* what;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"plain ASCII", "song.mid", "song.mid"},
        {"UTF-8", "caf\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x8E\xB5.mid",
         QString::fromUtf8("caf\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x8E\xB5.mid")},
        {"Latin-1", "caf\xE9.mid", QString::fromUtf8("caf\xEF\xBF\xBD.mid")},
        {"a sequence cut short", "a\xE6\x97", QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"an overlong slash", "a\xC0\xAF", QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"an encoded surrogate", "\xED\xA0\x80",
         QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"a stray byte before a valid sequence", "\xFF\xC3\xA9",
         QString::fromUtf8("\xEF\xBF\xBD\xC3\xA9")},
        // A character of the private range is itself kept as bytes, so it cannot be taken
        // for one of the marks.
        {"the private range itself", "\xEF\x9F\xA9",
         QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = convert::nameFromBytes(c.bytes);
        // The bytes come back from the name itself. The shown text alone could not give them,
        // since different bytes show the same mark.
        EXPECT_EQ(convert::nameToBytes(name), c.bytes);
        EXPECT_EQ(convert::shownName(name), c.shown);
    }
}

// nameFromShown gets the edited text together with the original name, and takes from that name the
// bytes behind the marks that were left alone.
TEST(FileNames, ANameShownWithMarksComesBackWithItsBytesWhereTheTextWasLeftAsItWas) {
    const QString name = convert::nameFromBytes("/old/caf\xE9/d\xE9j\xE0.mid");
    const QString shown = convert::shownName(name);
    // The search for '/' starts at 5, just past "/old/", so "another folder" keeps everything from
    // the slash before the last part. A mark typed anew has no counterpart in the original and is
    // stored as the mark's own UTF-8 bytes.
    const struct {
        const char* what;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"unchanged", shown, "/old/caf\xE9/d\xE9j\xE0.mid"},
        {"another folder", "/new" + shown.mid(shown.indexOf(u'/', 5)), "/new/d\xE9j\xE0.mid"},
        {"another ending", shown.left(shown.lastIndexOf(u'.')) + ".rmi",
         "/old/caf\xE9/d\xE9j\xE0.rmi"},
        {"a mark typed anew", QString::fromUtf8("/x\xEF\xBF\xBD.rmi"), "/x\xEF\xBF\xBD.rmi"},
        {"emptied", QString(), QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert::nameToBytes(convert::nameFromShown(c.text, name)), c.bytes) << c.what;
}

// Makes and lists files through system calls, so that what the file layer did is checked on the
// raw bytes and not through its own conversion.
class ByteNames : public ::testing::Test {
protected:
    QString path(const QByteArray& name) const {
        return dir.path() + "/" + convert::nameFromBytes(name);
    }
    // Makes a file under its raw name, as another program would.
    void make(const QByteArray& name, const QByteArray& contents) const {
        // Only the folder goes through encodeName; the name is appended byte for byte.
        const QByteArray raw = QFile::encodeName(dir.path()) + "/" + name;
        // O_EXCL makes the call fail if the name is already there, so two test names can never
        // fall together unnoticed.
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, contents.constData(), size_t(contents.size())), contents.size());
        ::close(fd);
    }
    // The folder's raw names.
    QList<QByteArray> rawNames() const {
        QList<QByteArray> names;
        DIR* d = ::opendir(QFile::encodeName(dir.path()).constData());
        while (const dirent* e = ::readdir(d)) {
            // Skips "." and ".." along with hidden entries.
            if (e->d_name[0] != '.')
                names << QByteArray(e->d_name);
        }
        ::closedir(d);
        return names;
    }
    QTemporaryDir dir;
};

// Two files whose names differ only in encoding lie side by side, and each operation on the first
// must leave the second alone.
TEST_F(ByteNames, ALatinOneNameListsOpensRenamesAndDeletesAsItself) {
    make("caf\xE9.mid", "latin");
    make("caf\xC3\xA9.mid", "utf-8"); // the same name in UTF-8: another file
    QStringList listed;
    ASSERT_TRUE(fs::listFiles(dir.path(), listed).ok);
    // A folder is listed in no fixed order.
    listed.sort();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.contains(convert::nameFromBytes("caf\xE9.mid")));
    EXPECT_TRUE(listed.contains(QString::fromUtf8("caf\xC3\xA9.mid")));

    fs::InputFile in;
    ASSERT_TRUE(in.open(path("caf\xE9.mid")).ok);
    EXPECT_EQ(in.file().readAll(), "latin");
    in.close();

    ASSERT_TRUE(fs::renameFile(path("caf\xE9.mid"), path("d\xE9j\xE0.mid")).ok);
    EXPECT_TRUE(rawNames().contains("d\xE9j\xE0.mid"));
    EXPECT_FALSE(rawNames().contains("caf\xE9.mid"));
    // Creating a file has to keep the raw bytes too, not only finding one.
    ASSERT_TRUE(fs::writeFile(path("d\xE9j\xE0.vol"), "volume").ok);
    EXPECT_TRUE(rawNames().contains("d\xE9j\xE0.vol"));
    ASSERT_TRUE(fs::removeFile(path("d\xE9j\xE0.mid")).ok);
    ASSERT_TRUE(fs::removeFile(path("d\xE9j\xE0.vol")).ok);
    // Only the UTF-8 file is left, so no call took one name for the other.
    EXPECT_EQ(rawNames(), QList<QByteArray>{"caf\xC3\xA9.mid"});
}

} // namespace
