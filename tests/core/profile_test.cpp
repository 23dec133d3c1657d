/*
 * Checks reading and writing of single keys in INI-style text files, using real files in a
 * temporary folder made anew for each test. The read tests write raw bytes and look keys up with a
 * fixed default, so a key that is not found shows as that default. The write tests compare the
 * whole file byte for byte afterwards, which also catches changes outside the line that was meant.
 * The refusal tests check both the false result and that the file stayed as it was.
 */
#include "platform/profile/profile.h"
#include "platform/profile/textfile.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ProfileFile : public ::testing::Test {
protected:
    QString path(const QString& name = "test.ini") const { return dir.filePath(name); }
    // Replaces the file's former contents. A failed ASSERT here leaves only this helper, so the
    // calling test would go on.
    void write(const QByteArray& bytes, const QString& name = "test.ini") const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives the same empty result as an empty one.
    QByteArray contents(const QString& name = "test.ini") const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The default "unknown" differs from the values stored in the tests, so a missing key can be
    // told from one whose value is empty.
    QString read(const QString& section, const QString& key, const QString& name = "test.ini") {
        return profile::readString(path(name), section, key, "unknown");
    }

    QTemporaryDir dir;
};

TEST_F(ProfileFile, ReadsByThePlatformsRules) {
    write("Orphan=before any section\n"
          "; comment=not a key\r\n"
          "[ Tip ]\r\n"
          "  Start  =  T  \r\n"
          "Quoted=\"  kept blanks  \"\n"
          "Single='x'\n"
          "Uneven=\"x'\n"
          "Twice=first\n"
          "Twice=second\n"
          "NoEquals\n"
          "Empty=\n"
          "[Other]\n"
          "Only=other\n"
          "[TIP]\n"
          "Later=from the second TIP section\n"
          "Last=no line end");
    // Names match without regard to case or outer blanks, and the first of two equal keys wins.
    // One pair of matching quotes is removed, so 'x' gives x while "x' stays as it is. Empty=
    // gives an empty string, but a line without = is no key and gives the default. A second [TIP]
    // section is searched too, which is how Later is found.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"TIP", "START", "T"},
        {"tip", "start", "T"},
        {"TIP", " Start ", "T"},
        {"TIP", "Quoted", "  kept blanks  "},
        {"TIP", "Single", "x"},
        {"TIP", "Uneven", "\"x'"},
        {"TIP", "Twice", "first"},
        {"TIP", "NoEquals", "unknown"},
        {"TIP", "Empty", ""},
        {"TIP", "Orphan", "unknown"},
        {"TIP", "; comment", "unknown"},
        {"TIP", "Only", "unknown"},
        {"Other", "Only", "other"},
        {"TIP", "Later", "from the second TIP section"},
        {"TIP", "Last", "no line end"},
        {"Missing", "Start", "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(read(c.section, c.key), c.expected);
    }
}

// If the reader came to wait on the FIFO, this test would hang instead of reporting a failed
// check.
TEST_F(ProfileFile, UnreadableFilesGiveTheDefaultWithoutBlocking) {
    EXPECT_EQ(read("TIP", "START", "missing.ini"), "unknown");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    EXPECT_EQ(read("TIP", "START", "folder.ini"), "unknown");
    // Opening a FIFO for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600), 0);
    EXPECT_EQ(read("TIP", "START", "fifo.ini"), "unknown");
}

TEST_F(ProfileFile, DamagedFilesAreReadWithBounds) {
    // Binary bytes, NULs and broken UTF-8 around readable lines.
    static const char binary[] = "\x00\xff\xfe[TIP\x00]\n[TIP]\nStart=\xc3(T\n\x00\x01\x02";
    // The explicit size keeps the NULs inside the literal and drops only its closing one. Without
    // it the array would end at the first byte, which is a NUL, and be empty.
    write(QByteArray(binary, sizeof binary - 1), "binary.ini");
    // C3 opens a two-byte UTF-8 sequence that "(" cannot complete. The value is still returned,
    // with a replacement character before "(T".
    EXPECT_EQ(read("TIP", "Start", "binary.ini"), QString::fromUtf8("\xc3(T"));

    // A huge file: the lines at its start are read, nothing beyond the bound.
    QFile huge(path("huge.ini"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("[TIP]\nStart=T\n");
    ASSERT_TRUE(huge.resize(200LL << 20)); // sparse: NULs without a line end
    huge.close();
    EXPECT_EQ(read("TIP", "Start", "huge.ini"), "T");
    // The bytes stop after the last line end inside the bound, so the unfinished run of NULs is
    // dropped, and whole tells the caller that the file went on.
    const profile::FileStart start = profile::readFileStart(path("huge.ini"));
    EXPECT_FALSE(start.whole);
    EXPECT_EQ(start.bytes, "[TIP]\nStart=T\n");
}

// The section is found as tip although the file has TIP, and CURRENT in [Other] must not be
// touched. Mixed line ends and bytes that are not UTF-8 have to survive unchanged.
TEST_F(ProfileFile, WriteChangesOnlyTheKeysLine) {
    const QByteArray before("; tips\r\n"
                            "[Other]\n"
                            "CURRENT=other section\n"
                            "[TIP]\r\n"
                            "START=T\r\n"
                            "current=3\n"
                            "1=\"A quoted tip\"\r\n"
                            "junk \xff\xfe\r\n");
    write(before);
    ASSERT_TRUE(profile::writeString(path(), "tip", "CURRENT", "4"));
    QByteArray expected = before;
    // This replacement is case-sensitive, so it hits just the lower-case line. The new line takes
    // the key's spelling from the call but keeps the bare line feed of the old one.
    expected.replace("current=3\n", "CURRENT=4\n");
    EXPECT_EQ(contents(), expected);
}

// Added lines end in CR LF even where the file uses bare line feeds. A last line without an end
// gets one first, or the new section header would be joined to it.
TEST_F(ProfileFile, WriteAddsWhatIsMissing) {
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"no file", {}, "[TIP]\r\nCURRENT=1\r\n"},
        {"no section, last line without line end", "[Other]\nA=1",
         "[Other]\nA=1\r\n[TIP]\r\nCURRENT=1\r\n"},
        {"key goes after the section's last line, before blank lines",
         "[TIP]\n1=one\n\n2=two\n\n[Other]\nA=1\n",
         "[TIP]\n1=one\n\n2=two\nCURRENT=1\r\n\n[Other]\nA=1\n"},
        {"empty section", "[TIP]\n[Other]\n", "[TIP]\nCURRENT=1\r\n[Other]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        // A null array stands for no file at all, which is why the file of the previous case is
        // removed first.
        if (!c.before.isNull())
            write(c.before);
        ASSERT_TRUE(profile::writeString(path(), "TIP", "CURRENT", "1"));
        EXPECT_EQ(contents(), c.after);
        EXPECT_EQ(read("TIP", "CURRENT"), "1");
    }
}

TEST_F(ProfileFile, WritesThatCouldCorruptTheFileAreRefused) {
    const QByteArray before("[TIP]\r\nCURRENT=1\r\n");
    // Written out, the first value would put a second line, START=T, into the section. The bad
    // names would be read back as something else: A=B as key A, [A as a section header, ;A as a
    // comment.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"TIP", "CURRENT", "2\r\nSTART=T"},
        {"TIP", "CURRENT", "2\n"},
        {"TIP\n[X", "A", "1"},
        {"TIP]", "A", "1"},
        {"TIP", "A=B", "1"},
        {"TIP", " ", "1"},
        {"TIP", "[A", "1"},
        {"TIP", ";A", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + c.value);
        write(before);
        EXPECT_FALSE(profile::writeString(path(), c.section, c.key, c.value));
        EXPECT_EQ(contents(), before);
    }
}

TEST_F(ProfileFile, FileTooLargeToReadWholeIsNotRewritten) {
    QByteArray big("[TIP]\nCURRENT=1\n");
    // The filler alone is as long as the read bound, so START lies beyond it. CURRENT is still
    // within reach, so the refusal comes from the size and not from a missing key; a rewrite from
    // the part read would lose the rest.
    big += QByteArray(profile::MaxReadSize, 'x') + "\nSTART=T\n";
    write(big);
    EXPECT_FALSE(profile::writeString(path(), "TIP", "CURRENT", "2"));
    EXPECT_EQ(contents(), big);
}

// The writer does not create missing folders.
TEST_F(ProfileFile, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(profile::writeString(path("no/such/folder.ini"), "TIP", "A", "1"));
}

} // namespace
