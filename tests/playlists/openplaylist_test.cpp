// "Open a Playlist" of the main window: the song list shows the file's playlist and the
// automatic modes play it in the song list's order.
#include "editorfixture.h"

#include "core/playlistfile.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"

namespace testsupport {
namespace {

using cantivo::state;

class OpenPlaylistTest : public EditorTest {
protected:
    QString playlistFile(const QStringList& entries) {
        const QString path = folder("songs.lst");
        EXPECT_TRUE(fs::writeFile(path, cantivo::playlistcontents(entries)).ok);
        return path;
    }
    void openFromMainWindow(const QString& path) {
        answerNextFileDialog(path);
        form->Command20->press();
    }
};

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

TEST_F(OpenPlaylistTest, ManualSelectKeepsThePlayingSongAndABadFileChangesNothing) {
    songsIn("one", {"A.mid", "B.mid"});
    state.playmode = 2;
    openFromMainWindow(playlistFile({cantivo::makeentry("A.mid", folder("one"))}));
    form->File1->setListIndex(0);
    ASSERT_EQ(playing(), folder("one") + "/A.mid");

    openFromMainWindow(playlistFile(
        {cantivo::makeentry("A.mid", folder("one")), cantivo::makeentry("B.mid", folder("one"))}));
    EXPECT_EQ(form->Label2->Caption(), "2");
    EXPECT_EQ(playing(), folder("one") + "/A.mid");

    QFile bad(folder("bad.lst"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Cantivo Playlist\r\nC.mid|/c/\r\n\r\n");
    bad.close();
    answerNextFileDialog(bad.fileName(), [] { answerNextModal("OK"); });
    form->Command20->press();
    EXPECT_EQ(rows(*form->File1), QStringList({"A.mid", "B.mid"}));
    expectLinked(*form->File1);
    EXPECT_EQ(form->Label2->Caption(), "2");

    // A cancelled dialog changes nothing either.
    openFromMainWindow({});
    EXPECT_EQ(form->List3->ListCount(), 2);
}

} // namespace
} // namespace testsupport
