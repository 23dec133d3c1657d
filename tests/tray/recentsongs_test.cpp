// The recent songs: what is recorded, how the tray menu shows it, and playing one again.
#include "trayfixture.h"

#include "core/playback.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "support/modalanswer.h"

#include <QDir>
#include <QFile>

using cantivo::state;
using testsupport::advance;

namespace {

// Drives the recording through the shared player state and reads the result back from both the
// stored list and the tray menu.
class RecentSongsTest : public testsupport::TrayTest {
protected:
    // Stands in for the player leaving a song: addrecent takes the path from state.songpath, so
    // that has to be set first.
    static void leave(const QString& path) {
        state.songpath = path;
        cantivo::addrecent();
    }
    // The captions of the visible recent items, top to bottom.
    static QStringList shownItems() {
        QStringList out;
        // The items are numbered from 1. The number goes into the text so that a test also sees
        // which items are in use, not only their captions.
        for (size_t i = 1; i <= 5; ++i) {
            if (items().mnuSong[i]->isVisible())
                out << QStringLiteral("%1:%2").arg(i).arg(items().mnuSong[i]->text());
        }
        return out;
    }
    static QStringList rows(const forms::ListBox& list) {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i)
            out << list.List(i);
        return out;
    }
};

TEST_F(RecentSongsTest, ASongKeepsItsPlaceAndTheSixthDropsTheOldest) {
    leave("/m/A.mid");
    leave("/m/B.mid");
    leave("/m/C.mid");
    // The menu fills from the bottom: the oldest song is item 5 and newer ones stand above it, so
    // three songs use items 3 to 5. The stored list read by recentSongs runs the other way, oldest
    // first.
    EXPECT_EQ(shownItems(), (QStringList{"3:C.mid", "4:B.mid", "5:A.mid"}));
    EXPECT_TRUE(items().sep1->isVisible());
    leave("/M/a.MID"); // the same song in other letters
    // A repeated song neither moves to the newest place nor takes over the new spelling.
    EXPECT_EQ(recentSongs(), (QStringList{"/m/A.mid", "/m/B.mid", "/m/C.mid"}));
    leave("/m/D.mid");
    leave("/m/E.mid");
    leave("/n/F.mid");
    // The sixth different song pushes out A, the oldest, and the others move down one place.
    EXPECT_EQ(recentSongs(),
              (QStringList{"/m/B.mid", "/m/C.mid", "/m/D.mid", "/m/E.mid", "/n/F.mid"}));
    // In a full list the stored index 5 is the newest song, whereas menu item 5 is the oldest. The
    // folder is kept with its closing slash.
    EXPECT_EQ(state.recentdir[5], "/n/");
    EXPECT_EQ(shownItems(), (QStringList{"1:F.mid", "2:E.mid", "3:D.mid", "4:C.mid", "5:B.mid"}));
}

TEST_F(RecentSongsTest, SomeRecordingsAreSkipped) {
    // The rows run in order on the same state and the same list, so each expectation builds on the
    // rows before it. Moving or removing a row changes what the later ones should find.
    const struct {
        const char* what;
        std::function<void()> before;
        QString path;
        QStringList recorded;
        cantivo::int16 norecentAfter;
    } cases[] = {
        {"one after norecent", [] { state.norecent = 1; }, "/m/A.mid", {}, 0},
        {"then the next is recorded", [] {}, "/m/A.mid", {"/m/A.mid"}, 0},
        {"none in command-line mode, norecent kept",
         [] {
             // Both reasons to skip are set at once. That norecent is still 1 afterwards shows
             // that play mode 3 turns the recording away before the flag is used up.
             state.playmode = 3;
             state.norecent = 1;
         },
         "/m/B.mid",
         {"/m/A.mid"},
         1},
        {"nothing without a song",
         [] {
             // Takes back what the previous row set, so that only the missing song can stop this
             // recording.
             state.playmode = 0;
             state.norecent = 0;
         },
         "",
         {"/m/A.mid"},
         0},
        {"a path without a folder", [] {}, "Lone.mid", {"/m/A.mid", "/Lone.mid"}, 0},
    };
    for (const auto& c : cases) {
        c.before();
        leave(c.path);
        EXPECT_EQ(recentSongs(), c.recorded) << c.what;
        EXPECT_EQ(state.norecent, c.norecentAfter) << c.what;
    }
}

TEST_F(RecentSongsTest, WithTheTrayOffTheListIsKeptAndShownAtTheNextRecording) {
    state.showtray = 0;
    leave("/m/A.mid");
    // The song is stored although the menu does not show it. Turning the option on does not draw
    // it by itself in this test; the next recording brings both songs up together.
    EXPECT_TRUE(shownItems().isEmpty());
    state.showtray = 1;
    leave("/m/B.mid");
    EXPECT_EQ(shownItems(), (QStringList{"4:B.mid", "5:A.mid"}));
}

class RecentSongCommandTest : public RecentSongsTest {
protected:
    // Sets up two folders of songs, so that a recent song can lie outside the folder the form
    // lists. The songs last a minute each, long enough not to end while a test runs.
    void SetUp() override {
        RecentSongsTest::SetUp();
        // The subfolder has to exist before songs are written into it.
        ASSERT_TRUE(QDir(dir.path()).mkpath("other"));
        writeSongs({"Aria.mid", "Bolero.mid"}, 60000);
        writeSongs({"other/Canon.mid", "other/Dance.mid", "other/Etude.mid"}, 60000);
        other = dir.filePath("other");
    }
    QString other;
};

TEST_F(RecentSongCommandTest, ASongFromAnotherFolderPlaysThereWithTheFoldersOtherSongsQueued) {
    // Dance is recorded before anything plays, which makes it the oldest entry and puts it at item
    // 5.
    state.songpath = other + "/Dance.mid";
    cantivo::addrecent();
    state.playmode = 0;
    showFolder();
    // Kept instead of assuming a name: the checks below hold for whichever song showFolder
    // started.
    const QString left = state.songpath;
    ASSERT_EQ(items().mnuSong[5]->text(), "Dance.mid");
    choose(items().mnuSong[5]);
    EXPECT_EQ(form->Dir1->Path(), other);
    // The file list shows the whole new folder, while the queue below leaves out the song that is
    // already playing. The labels count the same two lists, 3 and 2.
    EXPECT_EQ(rows(*form->File1), (QStringList{"Canon.mid", "Dance.mid", "Etude.mid"}));
    EXPECT_EQ(rows(*form->List1), (QStringList{"Canon.mid", "Etude.mid"}));
    EXPECT_EQ(form->File1->List(form->File1->ListIndex()), "Dance.mid");
    EXPECT_EQ(form->Label2->Caption(), "3");
    EXPECT_EQ(form->Label4->Caption(), "2");
    EXPECT_EQ(player().FileName(), other + "/Dance.mid");
    EXPECT_EQ(player().Mode(), mci::ModePlaying);
    EXPECT_EQ(recentSongs().last(), left); // the song left behind is the newest entry
    // Dance is still the older of the two entries at item 5, so the song just left appears above
    // it at item 4. The menu shows only the file name.
    EXPECT_EQ(items().mnuSong[4]->text(), left.section('/', -1));
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_EQ(state.busy, 0);
    // The song it started is not recorded when it is left.
    EXPECT_EQ(state.norecent, 1);
    // Command9 leaves the song. The flag set by the menu choice is used up by this one skip: the
    // list stays as it was and norecent returns to 0.
    const QStringList before = recentSongs();
    form->Command9->press();
    EXPECT_EQ(recentSongs(), before);
    EXPECT_EQ(state.norecent, 0);
}

TEST_F(RecentSongCommandTest, InManualSelectTheSongLeftIsNotRecorded) {
    state.songpath = other + "/Canon.mid";
    cantivo::addrecent();
    listFolder();
    form->File1->setListIndex(0);
    // Cleared after the row was selected and filled again with Canon alone, so that Canon is sure
    // to be at item 5.
    forgetRecentSongs();
    state.songpath = other + "/Canon.mid";
    cantivo::addrecent();
    const QStringList before = recentSongs();
    choose(items().mnuSong[5]);
    EXPECT_EQ(player().FileName(), other + "/Canon.mid");
    EXPECT_EQ(recentSongs(), before);
}

TEST_F(RecentSongCommandTest, ASongThatCannotBePlayedChangesNothingOrSaysSo) {
    state.playmode = 1;
    showFolder();
    // A recording does not check the file, so a song that does not exist gets an entry too. It is
    // the older of the two and stands at item 5, with Notes.txt at item 4.
    leave(other + "/Gone.mid");
    leave(other + "/Notes.txt");
    // Opening for writing creates the file, and the temporary closes it at once. It exists but is
    // empty, which separates this case from the missing file.
    ASSERT_TRUE(QFile(other + "/Notes.txt").open(QIODevice::WriteOnly));
    const QString playing = player().FileName();
    const struct {
        const char* what;
        QAction* item;
        QString message;
    } cases[] = {
        {"a file that is gone: nothing, no message", items().mnuSong[5], {}},
        {"a file the song list does not show", items().mnuSong[4], "Unknown Error"},
    };
    for (const auto& c : cases) {
        QString message;
        if (!c.message.isEmpty()) {
            // The answer has to be waiting before the item is chosen, since the message window
            // opens during that call. It is queued only where a message is expected, because an
            // answer left over fails the test when it ends.
            testsupport::answerNextModal("OK", {}, [&](QWidget*) { message = state.dlgtext; });
        }
        choose(c.item);
        EXPECT_EQ(message, c.message) << c.what;
        // leave changed only state.songpath, so the player still holds the song that showFolder
        // started. A failed choice must not stop or replace it, nor leave the form busy.
        EXPECT_EQ(player().FileName(), playing) << c.what;
        EXPECT_EQ(player().Mode(), mci::ModePlaying) << c.what;
        EXPECT_EQ(state.busy, 0) << c.what;
        EXPECT_TRUE(form->Command1->isEnabled()) << c.what;
    }
}

TEST_F(RecentSongCommandTest, InPlaylistModeTheQueueKeepsItsEntriesLessTheChosenSong) {
    state.playlistmode = 1;
    state.playmode = 1;
    // An entry is the file name, a bar and the folder. The last one has no closing slash on its
    // folder, and the chosen song must still be matched with it.
    const QStringList entries{"Aria.mid|" + dir.path() + "/", "Canon.mid|" + other + "/",
                              "Dance.mid|" + other};
    for (const QString& e : entries) {
        // The three lists are filled by hand as playlist mode needs them: whole entries in List3
        // and in the queue List1, bare names in File1.
        form->List3->AddItem(e);
        form->File1->AddItem(e.section('|', 0, 0));
        form->List1->AddItem(e);
    }
    leave(other + "/Dance.mid");
    choose(items().mnuSong[5]);
    EXPECT_EQ(player().FileName(), other + "/Dance.mid");
    // Only the entry of the chosen song leaves the queue; the order of the rest is unchanged.
    EXPECT_EQ(rows(*form->List1), entries.mid(0, 2));
    EXPECT_EQ(form->Label4->Caption(), "2");
    // The next song comes from the queue's entries, with its own folder.
    choose(items().mnuNext);
    // Aria lies in the first folder although the song before it came from the other one, so the
    // folder must be taken from the entry.
    EXPECT_EQ(player().FileName(), dir.filePath("Aria.mid"));
}

} // namespace
