// The playlist model and its files: names and entries stay row for row through every change,
// and a file that fails part way keeps the entries read before the failure.
#include "core/linkedplaylist.h"
#include "core/playlistentry.h"
#include "core/playlistfile.h"
#include "platform/convert/filenames.h"
#include "platform/forms/listbox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace cantivo {
namespace {

QStringList rowsOf(const forms::ListBox& list) {
    return QStringList(list.items().begin(), list.items().end());
}

class LinkedPlaylistTest : public ::testing::Test {
protected:
    // Row i of the names list is the name of row i of the entries list.
    void expectLinked() const {
        ASSERT_EQ(names.ListCount(), entries.ListCount());
        for (int i = 0; i < names.ListCount(); ++i)
            EXPECT_EQ(names.List(i), entryname(entries.List(i))) << "row " << i;
    }

    forms::ListBox names{nullptr, forms::SortKind::Text};
    forms::ListBox entries{nullptr, forms::SortKind::PlaylistEntry};
    LinkedPlaylist playlist{names, entries};
};

// Names that sort near each other in two folders, added in a scrambled order.
const QStringList Mixed = {
    "song.mid|/y/", "A.mid.mid|/y/", "Song.mid|/y/",  "A.mid|/y/",
    "A.mid|/x/",    "song.mid|/x/",  "A.mid.mid|/x/", "Song.mid|/x/",
};

TEST_F(LinkedPlaylistTest, NamesStayWithTheirFoldersThroughAddRemoveAndKilldupes) {
    playlist.add(Mixed);
    expectLinked();
    EXPECT_EQ(rowsOf(entries),
              QStringList({"A.mid|/x/", "A.mid|/y/", "A.mid.mid|/x/", "A.mid.mid|/y/",
                           "Song.mid|/x/", "Song.mid|/y/", "song.mid|/x/", "song.mid|/y/"}));

    // Of one name in two folders the one whose folder sorts first stays; case counts.
    playlist.killdupes();
    expectLinked();
    EXPECT_EQ(rowsOf(entries),
              QStringList({"A.mid|/x/", "A.mid.mid|/x/", "Song.mid|/x/", "song.mid|/x/"}));

    // Adding a name again from a folder that sorts first replaces nothing until killdupes.
    playlist.add({"Song.mid|/a/", "A.mid|/z/"});
    expectLinked();
    playlist.killdupes();
    expectLinked();
    EXPECT_EQ(rowsOf(entries),
              QStringList({"A.mid|/x/", "A.mid.mid|/x/", "Song.mid|/a/", "song.mid|/x/"}));

    // Removing selected rows, adjacent ones too, keeps the rest in order.
    names.setMultiSelect(forms::MultiSelect::Extended);
    names.setSelected(1, true);
    names.setSelected(2, true);
    EXPECT_EQ(playlist.selectedEntries(), QStringList({"A.mid.mid|/x/", "Song.mid|/a/"}));
    playlist.removeSelected();
    expectLinked();
    EXPECT_EQ(rowsOf(entries), QStringList({"A.mid|/x/", "song.mid|/x/"}));
    EXPECT_EQ(rowsOf(names), QStringList({"A.mid", "song.mid"}));
}

TEST_F(LinkedPlaylistTest, AFullPlaylistLeavesOutWhatDoesNotFitAndStaysInStep) {
    QStringList many;
    for (int i = 0; i < forms::ListBox::MaxRows - 1; ++i)
        many << QStringLiteral("Song %1.mid|/music/").arg(i, 5, 10, QChar(u'0'));
    EXPECT_EQ(playlist.add(many), 0);
    // Only the first of three fits; the lists hold the limit and stay row for row.
    EXPECT_EQ(playlist.add({"B.mid|/b/", "A.mid|/a/", "C.mid|/c/"}), 2);
    EXPECT_EQ(playlist.count(), forms::ListBox::MaxRows);
    expectLinked();
    EXPECT_EQ(entries.List(0), "B.mid|/b/");
    EXPECT_EQ(playlist.add({"D.mid|/d/"}), 1);
    expectLinked();
}

TEST_F(LinkedPlaylistTest, ARandomRunOfChangesKeepsTheListsInStep) {
    std::mt19937 random(12);
    const QStringList pieces = {"a", "A", "a.mid", "A.mid", "a b", "B", "b.mid", "é.mid"};
    names.setMultiSelect(forms::MultiSelect::Extended);
    for (int round = 0; round < 200; ++round) {
        QStringList batch;
        for (int i = 0; i < 5; ++i)
            batch << pieces[random() % pieces.size()] + pieces[random() % pieces.size()] +
                         QStringLiteral("|/f%1/").arg(random() % 3);
        playlist.add(batch);
        if (round % 3 == 0)
            playlist.killdupes();
        if (round % 4 == 0 && playlist.count() > 0) {
            names.setSelected(static_cast<int>(random() % playlist.count()), true);
            playlist.removeSelected();
        }
        expectLinked();
    }
}

class PlaylistFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray& contents, const QString& name = "list.lst") {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PlaylistFileTest, WhatIsWrittenReadsBackTheSame) {
    const QStringList written = {"A.mid|/music/", "A.mid|/other music/", "Blue danube.mid|/",
                                 "Ünïcode.mid|/mü/"};
    const QByteArray contents = playlistcontents(written);
    EXPECT_TRUE(contents.startsWith("Cantivo Playlist\r\nA.mid|/music/\r\n"));
    EXPECT_TRUE(contents.endsWith("|/mü/\r\n"));
    ASSERT_TRUE(fs::writeFile(dir.filePath("a.lst"), contents).ok);
    const PlaylistRead read = readplaylist(dir.filePath("a.lst"));
    EXPECT_EQ(read.outcome, PlaylistRead::Outcome::Loaded);
    EXPECT_EQ(read.entries, written);

    const PlaylistRead headerOnly = readplaylist(write("Cantivo Playlist\r\n"));
    EXPECT_EQ(headerOnly.outcome, PlaylistRead::Outcome::Loaded);
    EXPECT_TRUE(headerOnly.entries.isEmpty());
}

TEST_F(PlaylistFileTest, AFailureKeepsTheEntriesReadBeforeIt) {
    using Outcome = PlaylistRead::Outcome;
    const QByteArray longLine = QByteArray(20000, 'x') + ".mid|/m/";
    const struct {
        const char* what;
        QByteArray contents;
        Outcome outcome;
        QStringList entries;
    } cases[] = {
        {"header in other letter case",
         "cantivo playlist\r\nA.mid|/m/\r\n",
         Outcome::InvalidHeader,
         {}},
        {"another header", "Playlist\r\nA.mid|/m/\r\n", Outcome::InvalidHeader, {}},
        {"a first line longer than any header", longLine + "\r\n", Outcome::InvalidHeader, {}},
        {"a row without | in the middle",
         "Cantivo Playlist\r\nA.mid|/m/\r\nB.mid\r\nC.mid|/m/\r\n",
         Outcome::PartlyLoaded,
         {"A.mid|/m/"}},
        {"an empty line after the last entry",
         "Cantivo Playlist\r\nA.mid|/m/\r\nB.mid|/m/\r\n\r\n",
         Outcome::PartlyLoaded,
         {"A.mid|/m/", "B.mid|/m/"}},
        {"a line longer than any entry",
         "Cantivo Playlist\r\nA.mid|/m/\r\n" + longLine + "\r\nC.mid|/m/\r\n",
         Outcome::PartlyLoaded,
         {"A.mid|/m/"}},
        {"an empty file", "", Outcome::Failed, {}},
    };
    for (const auto& c : cases) {
        const PlaylistRead read = readplaylist(write(c.contents));
        EXPECT_EQ(read.outcome, c.outcome) << c.what;
        EXPECT_EQ(read.entries, c.entries) << c.what;
    }
    EXPECT_EQ(readplaylist(dir.filePath("missing.lst")).outcome, Outcome::Failed);
    EXPECT_EQ(readplaylist(dir.path()).outcome, Outcome::Failed);

    QByteArray tooMany = "Cantivo Playlist\r\n";
    for (int i = 0; i <= forms::ListBox::MaxRows; ++i)
        tooMany += "S" + QByteArray::number(i) + ".mid|/m/\r\n";
    const PlaylistRead full = readplaylist(write(tooMany));
    EXPECT_EQ(full.outcome, Outcome::PartlyLoaded);
    EXPECT_EQ(full.entries.size(), forms::ListBox::MaxRows);
}

// A line is read only as far as an entry can reach: a sparse file of 8 GiB, or a header
// followed by one such line, costs no more than a short file.
TEST_F(PlaylistFileTest, AHugeFileIsReadOnlyAsFarAsItsFirstLongLine) {
    using Outcome = PlaylistRead::Outcome;
    constexpr qint64 Huge = 8LL << 30;
    const struct {
        const char* what;
        QByteArray start;
        Outcome outcome;
    } cases[] = {
        {"zeros only", "", Outcome::InvalidHeader},
        {"a header, then zeros", "Cantivo Playlist\r\n", Outcome::PartlyLoaded},
    };
    for (const auto& c : cases) {
        const QString path = write(c.start, "huge.lst");
        ASSERT_TRUE(QFile::resize(path, Huge)) << c.what;
        const PlaylistRead read = readplaylist(path);
        EXPECT_EQ(read.outcome, c.outcome) << c.what;
        EXPECT_TRUE(read.entries.isEmpty()) << c.what;
        QFile::remove(path);
    }
}

// Every entry that the writer writes is read back, as the line holds it; only a row that is
// no entry ends the reading.
TEST_F(PlaylistFileTest, EveryEntryTheWriterWritesIsReadBack) {
    const struct {
        const char* what;
        QString entry;
    } cases[] = {
        {"a tab", QString::fromUtf8("Tab\there.mid|/m/")},
        {"ESC", QString::fromUtf8("Esc\x1b"
                                  "ape.mid|/m/")},
        {"DEL", QString::fromUtf8("Del\x7f"
                                  "ete.mid|/m/")},
        {"another control character", QString::fromUtf8("B\x01.mid|/m/")},
        {"a no-break space", QString::fromUtf8("No\u00a0break.mid|/m/")},
        {"a zero-width space", QString::fromUtf8("Zero\u200bwidth.mid|/m/")},
        {"a relative folder", QString::fromUtf8("C.mid|relative/")},
        {"a / in the name", QString::fromUtf8("../../etc/passwd|/m/")},
        {"an empty name", QString::fromUtf8("|/m/")},
        {"a | in the folder", QString::fromUtf8("D.mid|/m|x/")},
    };
    QStringList all;
    for (const auto& c : cases) {
        all << c.entry;
        const PlaylistRead read = readplaylist(write(playlistcontents({c.entry})));
        EXPECT_EQ(read.outcome, PlaylistRead::Outcome::Loaded) << c.what;
        EXPECT_EQ(read.entries, QStringList{c.entry}) << c.what;
    }
    EXPECT_EQ(readplaylist(write(playlistcontents(all))).entries, all);

    // What no entry can hold ends the reading there, with the entries before it kept.
    for (const QByteArray& bad :
         {QByteArray("Nul\0.mid|/m/", 12), QByteArray("Lone\rreturn.mid|/m/")}) {
        const PlaylistRead read =
            readplaylist(write("\"Cantivo Playlist\"\nA.mid|/m/\n" + bad + "\r\nB.mid|/m/\r\n"));
        EXPECT_EQ(read.outcome, PlaylistRead::Outcome::PartlyLoaded) << bad.toHex().toStdString();
        EXPECT_EQ(read.entries, QStringList{"A.mid|/m/"});
    }
    EXPECT_FALSE(isentry(QStringView(u"Nul\0.mid|/m/", 12)));
}

// Names are written as their bytes on disk, so that other programs read them too. Files
// written before held each byte that is not UTF-8 as the UTF-8 of the character standing for
// it; such a line still finds its song, unless its bytes name a song as they stand.
TEST_F(PlaylistFileTest, NamesAreTheirOwnBytesAndOlderFilesStillFindTheirSongs) {
    const QByteArray latin1 = "Caf\xE9.mid";
    const QByteArray older = "Caf\xEF\x9F\xA9.mid"; // U+F7E9, the stand-in for byte E9
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(playlistcontents({convert::nameFromBytes(latin1) + u'|' + folder}),
              "Cantivo Playlist\r\n" + latin1 + "|" + QFile::encodeName(folder) + "\r\n");

    const struct {
        const char* what;
        QByteArray line;
        QList<QByteArray> songs;
        QByteArray read;
    } cases[] = {
        {"Latin-1", latin1, {latin1}, latin1},
        {"the older form, its song in Latin-1", older, {latin1}, latin1},
        {"the older form of a missing song", older, {}, older},
        {"bytes that name a song as they stand", older, {latin1, older}, older},
    };
    for (const auto& c : cases) {
        QTemporaryDir songs;
        const QString songFolder = songs.path() + u'/';
        for (const QByteArray& name : c.songs)
            ASSERT_TRUE(fs::writeFile(songFolder + convert::nameFromBytes(name), "").ok) << c.what;
        const QByteArray file =
            "Cantivo Playlist\r\n" + c.line + "|" + QFile::encodeName(songFolder) + "\r\n";
        const PlaylistRead read = readplaylist(write(file));
        EXPECT_EQ(read.entries, QStringList{convert::nameFromBytes(c.read) + u'|' + songFolder})
            << c.what;
        // Names that are not UTF-8 are beyond QTemporaryDir's own removal.
        for (const QByteArray& name : c.songs)
            EXPECT_TRUE(fs::removeFile(songFolder + convert::nameFromBytes(name)).ok) << c.what;
    }
}

} // namespace
} // namespace cantivo
