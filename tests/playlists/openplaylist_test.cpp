// "Open a Playlist" of the main window: the song list shows the file's playlist and the
// automatic modes play it in the song list's order.
#include "editorfixture.h"

#include "core/playlistfile.h"
#include "platform/convert/filenames.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"

#include <cstdio>

namespace testsupport {
namespace {

using cantivo::state;

class OpenPlaylistTest : public EditorTest {
protected:
    // Each call overwrites the same songs.lst, so a second playlist in one test replaces the first
    // on disk.
    QString playlistFile(const QStringList& entries) {
        const QString path = folder("songs.lst");
        EXPECT_TRUE(fs::writeFile(path, cantivo::playlistcontents(entries)).ok);
        return path;
    }
    // The answer is scheduled before the press, because the press opens the modal dialog and
    // returns only after it closes. An empty path cancels the dialog.
    void openFromMainWindow(const QString& path) {
        answerNextFileDialog(path);
        form->Command20->press();
    }
};

// The file lists its songs out of order and the song list sorts them by name. An entry reads
// "name|folder/" and a space sorts before "|", so comparing whole entries would put "A.mid 2.mid"
// ahead of "A.mid"; comparing names alone gives the order expected here.
TEST_F(OpenPlaylistTest, AlphaPlaysSongsOfTwoFoldersInTheSongListsOrder) {
    songsIn("one", {"A.mid", "B.mid"});
    songsIn("two", {"A.mid 2.mid"});
    state.playmode = 1;
    const QString path = playlistFile({cantivo::makeentry("B.mid", folder("one")),
                                       cantivo::makeentry("A.mid 2.mid", folder("two")),
                                       cantivo::makeentry("A.mid", folder("one"))});
    openFromMainWindow(path);
    EXPECT_EQ(rows(*form->File1), QStringList({"A.mid", "A.mid 2.mid", "B.mid"}));
    expectLinked(*form->File1);
    EXPECT_EQ(form->Label2->Caption(), "3");
    playUntilStarted(3);
    EXPECT_EQ(startedNames().mid(0, 3), QStringList({"A.mid", "A.mid 2.mid", "B.mid"}));
    EXPECT_EQ(state.songpath, folder("one") + "/B.mid");
}

TEST_F(OpenPlaylistTest, ManualSelectKeepsThePlayingSongAlsoAfterABadFile) {
    songsIn("one", {"A.mid", "B.mid"});
    state.playmode = 2;
    openFromMainWindow(playlistFile({cantivo::makeentry("A.mid", folder("one"))}));
    // In Manual Select, choosing a row starts its song.
    form->File1->setListIndex(0);
    ASSERT_EQ(playing(), folder("one") + "/A.mid");

    openFromMainWindow(playlistFile(
        {cantivo::makeentry("A.mid", folder("one")), cantivo::makeentry("B.mid", folder("one"))}));
    EXPECT_EQ(form->Label2->Caption(), "2");
    EXPECT_EQ(playing(), folder("one") + "/A.mid");

    // A failure keeps what was read before it; the count and the playing song stay.
    QFile bad(folder("bad.lst"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The header and one entry can be read; the blank line after them makes the load fail with
    // C.mid already in the list.
    bad.write("Cantivo Playlist\r\nC.mid|/c/\r\n\r\n");
    bad.close();
    // The "OK" for the error box is scheduled only once the file dialog is up. Scheduled together,
    // both answers would take the file dialog for their window.
    answerNextFileDialog(bad.fileName(), [] { answerNextModal("OK"); });
    form->Command20->press();
    EXPECT_EQ(rows(*form->File1), QStringList({"C.mid"}));
    expectLinked(*form->File1);
    EXPECT_EQ(form->Label2->Caption(), "2");
    EXPECT_EQ(playing(), folder("one") + "/A.mid");

    // A cancelled dialog changes nothing either.
    openFromMainWindow({});
    EXPECT_EQ(form->List3->ListCount(), 1);
}

// A playlist written by another program in Latin-1 names its songs by their bytes.
TEST_F(OpenPlaylistTest, ALatin1PlaylistPlaysItsSong) {
    const QByteArray name = "Caf\xE9.mid";
    const QByteArray songFolder = QFile::encodeName(folder("one"));
    // A lone 0xE9 byte is not valid UTF-8, so the song is made under a plain name and then renamed
    // by its raw bytes.
    ASSERT_EQ(::rename(QFile::encodeName(song(60000, "one/cafe.mid")).constData(),
                       (songFolder + '/' + name).constData()),
              0);
    QFile list(folder("latin1.lst"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Cantivo Playlist\r\n" + name + "|" + songFolder + "/\r\n");
    list.close();
    state.playmode = 1;
    openFromMainWindow(list.fileName());
    playUntilStarted(1);
    // The player must report the path in the form that nameFromBytes gives these bytes.
    const QString path = folder("one") + "/" + convert::nameFromBytes(name);
    EXPECT_EQ(state.songpath, path);
    EXPECT_EQ(playing(), path);
    ASSERT_TRUE(fs::removeFile(path).ok);
}

} // namespace
} // namespace testsupport
