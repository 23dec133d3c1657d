/*
 * Tests how the song list is filled and what a click on a row starts, in folder mode and in
 * playlist mode, as well as the recovery from a drive that cannot be read. Starting a song resets
 * the sequencer first, and events are handled during that reset, so a second click or a cleared
 * list can arrive in the middle of a start. Several tests inject such an event with duringTheReset
 * or clickDuringTheReset, which must be set up before the first click. The flags busy, loading and
 * switching in the shared state mark a start under way, and the tests check that they are released
 * afterwards.
 */
#include "songlistfixture.h"

#include "msgbox/dlgbox.h"
#include "platform/filelists/currentfolders.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/modality.h"
#include "platform/forms/slider.h"
#include "platform/forms/textbox.h"
#include "platform/fs/fs.h"

#include "support/modalanswer.h"
#include "support/qtprinters.h"
#include <QTest>

#include <QDir>
#include <QTimer>

namespace {

using cantivo::state;
using testsupport::SongListTest;

TEST_F(SongListTest, ShowsThePlayableFilesOfTheFolder) {
    // A folder may carry a playable ending too, and it must not be listed as a song.
    ASSERT_TRUE(QDir(dir.path()).mkdir("e.mid"));
    for (const char* name : {"A.MID", "b.Rmi", "c.mid.bak", "d.WAV", ".x.mid"})
        touch(name);
    showFolder();
    // With lowercase set, names are shown with a capital first and small letters after it, so
    // "b.Rmi" becomes "B.rmi"; with 0 they stay as stored. WAV files appear when allowwav is set.
    // The backup copy and the file with a leading dot are absent in all four cases.
    const struct {
        cantivo::int16 lowercase;
        cantivo::int32 allowwav;
        QStringList shown;
    } cases[] = {
        {1, 0, {"A.mid", "B.rmi"}},
        {1, 1, {"A.mid", "B.rmi", "D.wav"}},
        {0, 0, {"A.MID", "b.Rmi"}},
        {0, 1, {"A.MID", "b.Rmi", "d.WAV"}},
    };
    for (const auto& c : cases) {
        state.lowercase = c.lowercase;
        state.allowwav = c.allowwav;
        form->refreshfiles();
        EXPECT_EQ(rows(*form->File1), c.shown) << c.lowercase << c.allowwav;
        // Every row opens the file it stands for, whatever the case of its name.
        for (const QString& row : c.shown)
            EXPECT_TRUE(fs::canOpenForReading(path(row))) << row.toStdString();
    }
}

// The list shows "Song.mid" for a file stored as "SONG.MID". The path is built from the name
// shown, so opening it has to find the file whatever the case of its letters.
TEST_F(SongListTest, ASongInTheNameFormPlaysTheFileStoredInCapitals) {
    song(60000, "SONG.MID");
    showFolder();
    ASSERT_EQ(rows(*form->File1), QStringList{"Song.mid"});
    form->File1->setListIndex(0);
    EXPECT_EQ(state.songpath, path("Song.mid"));
    EXPECT_EQ(playing(), path("Song.mid"));
    EXPECT_EQ(form->Caption(), testsupport::Playing + "Song.mid");
}

TEST_F(SongListTest, RefreshingEmptiesTheFindBoxWithoutRaisingItsChange) {
    touch("song.mid");
    showFolder();
    // The qualified call goes straight to the base class and puts text in the box without anything
    // the box's own class might add.
    form->text2->QLineEdit::setText("so");
    int changes = 0;
    form->text2->Change = [&] {
        // Changes made while text2busy is 1 are not counted, because that flag marks the ones the
        // program makes itself.
        if (state.text2busy != 1)
            ++changes;
    };
    form->refreshfiles();
    EXPECT_EQ(form->text2->Text(), "");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(state.text2busy, 0);
}

TEST_F(SongListTest, InPlaylistModeRefreshingLeavesListAndFindBoxAlone) {
    touch("song.mid");
    showFolder();
    state.playlistmode = 1;
    // This row stands for no file in the folder, so it would vanish if the folder were listed
    // again.
    form->File1->AddItem("Other.mid");
    form->text2->QLineEdit::setText("typed");
    form->refreshfiles();
    EXPECT_EQ(rows(*form->File1), (QStringList{"Other.mid", "Song.mid"}));
    EXPECT_EQ(form->text2->Text(), "typed");
}

TEST_F(SongListTest, AFolderThatCannotBeListedLeavesAnEmptyList) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Gone"));
    touch("Gone/song.mid");
    ASSERT_TRUE(form->Dir1->setPath(path("Gone")));
    // The list must hold something first, or the empty list at the end would prove nothing.
    ASSERT_EQ(form->File1->ListCount(), 1);
    ASSERT_TRUE(QDir(path("Gone")).removeRecursively());
    form->refreshfiles();
    EXPECT_EQ(form->File1->ListCount(), 0);
}

TEST_F(SongListTest, TheListHoldsAtMostTheRowsAListBoxCanCount) {
    // Padding the numbers to five digits makes the order of the names the order of the numbers, so
    // row 0 is number 0 and the three surplus files find no room.
    for (int i = 0; i < forms::ListBox::MaxRows + 3; ++i)
        touch(QString("song%1.mid").arg(i, 5, 10, QChar('0')));
    showFolder();
    EXPECT_EQ(form->File1->ListCount(), forms::ListBox::MaxRows);
    EXPECT_EQ(form->File1->List(0), "Song00000.mid");
}

TEST_F(SongListTest, AFolderChangeRefreshesUnlessBusy) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Other"));
    touch("Other/other.mid");
    touch("song.mid");
    showFolder();
    ASSERT_EQ(rows(*form->File1), QStringList{"Song.mid"});
    state.busy = 1;
    ASSERT_TRUE(form->Dir1->setPath(path("Other")));
    EXPECT_EQ(rows(*form->File1), QStringList{"Song.mid"});
    state.busy = 0;
    // The folder box already moved to Other while busy was set. It has to leave and come back for
    // a new change to be raised.
    ASSERT_TRUE(form->Dir1->setPath(dir.path()));
    ASSERT_TRUE(form->Dir1->setPath(path("Other")));
    EXPECT_EQ(rows(*form->File1), QStringList{"Other.mid"});
}

TEST_F(SongListTest, AClickInFolderModeStartsTheSong) {
    showSongs({"FIRST.MID", "second.mid"});
    // The old path, the slider position and the typed text are leftovers that the click must deal
    // with: the path goes to the recent songs and the other two are reset.
    state.songpath = "/before/Old.mid";
    form->Slider1->setValue(40);
    form->text2->QLineEdit::setText("x");
    bool switchingWhileStarting = false;
    // switching is back to 0 when setListIndex returns, so its value during the start can be
    // caught only from the caption hook.
    onCaption = [&](const QString& caption) {
        if (caption.startsWith(testsupport::Playing))
            switchingWhileStarting = state.switching == 1;
    };
    form->File1->setListIndex(rowOf("Second.mid"));
    EXPECT_EQ(startedNames(), QStringList{"Second.mid"});
    EXPECT_EQ(state.songname, "Second.mid");
    EXPECT_EQ(state.songpath, path("Second.mid"));
    EXPECT_EQ(playing(), path("Second.mid"));
    EXPECT_TRUE(wasShown("Resetting MCI Sequencer..."));
    EXPECT_EQ(recentSongs(), QStringList{"/before/Old.mid"}); // the song being left
    EXPECT_EQ(form->Slider1->Value(), 0);
    EXPECT_EQ(form->text2->Text(), "");
    EXPECT_TRUE(switchingWhileStarting);
    EXPECT_EQ(state.switching, 0);
    EXPECT_EQ(state.userpaused, 0);

    // Another click stops this song and starts the next.
    form->File1->setListIndex(rowOf("First.mid"));
    EXPECT_EQ(startedNames(), (QStringList{"Second.mid", "First.mid"}));
    EXPECT_EQ(playing(), path("First.mid"));
    // The song left second stands after the older entry, at index 1.
    EXPECT_EQ(recentSongs().value(1), path("Second.mid"));
}

// The second click arrives inside the first one's reset. The first start must then go by the row
// selected now instead of the one it began with, so one song starts. first.mid was chosen but
// never played, so it does not get into the recent songs.
TEST_F(SongListTest, AClickDuringTheResetStartsTheRowClickedLast) {
    showSongs({"first.mid", "second.mid", "third.mid"});
    state.songpath = path("playing.mid");
    clickDuringTheReset(2);
    form->File1->setListIndex(0);
    EXPECT_EQ(startedNames(), QStringList{"Third.mid"});
    EXPECT_EQ(state.songname, "Third.mid");
    EXPECT_EQ(state.songpath, path("Third.mid"));
    EXPECT_EQ(playing(), path("Third.mid"));
    EXPECT_EQ(recentSongs(), QStringList{path("playing.mid")});
}

TEST_F(SongListTest, ARowClickedDuringTheResetIsTheRowShownAndPlayed) {
    showSongs({"first.mid", "second.mid", "third.mid"});
    forms::ListBox& list = *form->File1;
    // A real mouse click passes through the view's own selection handling, which setListIndex
    // alone would not show. The view is still busy with the press on row 0 when row 2 is clicked.
    const auto clickRow = [&list](int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(row, 0)).center());
    };
    duringTheReset([&] {
        EXPECT_EQ(state.busy, 1);
        clickRow(2);
    });
    clickRow(0);
    // Events still waiting are handled first, so that a late selection change cannot slip past the
    // checks.
    forms::DoEvents();
    EXPECT_EQ(startedNames(), QStringList{"Third.mid"});
    EXPECT_EQ(list.ListIndex(), 2);
    // The highlighted row is checked apart from ListIndex, because the two could disagree after
    // nested clicks.
    const QModelIndexList shown = list.selectionModel()->selectedRows();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front().row(), 2);
}

// The row is gone when the reset ends, so the start has to be given up, and switching must be
// released all the same.
TEST_F(SongListTest, ASongWhoseRowVanishedDuringTheResetIsNotStarted) {
    showSongs({"first.mid"});
    duringTheReset([this] { form->File1->Clear(); });
    form->File1->setListIndex(0);
    EXPECT_TRUE(starts().empty());
    EXPECT_EQ(playing(), "");
    // The song chosen stays the current one; no empty name takes its place.
    EXPECT_EQ(state.songname, "First.mid");
    EXPECT_EQ(state.songpath, path("First.mid"));
    EXPECT_EQ(state.switching, 0);
}

// In playlist mode List3 runs parallel to File1: row n of File1 shows the name, and row n of List3
// holds the name and its folder, parted by a bar. Two entries share the name Song.mid, so a song
// can be told by its row but not by its name.
class PlaylistClickTest : public SongListTest {
protected:
    void SetUp() override {
        SongListTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath("a"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("b"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("z"));
        writeSongs({"a/Song.mid", "b/Song.mid", "z/Zed.rmi"}, 60000);
        state.playlistmode = 1;
        for (const QString& entry :
             {"Song.mid|" + path("a/"), "Song.mid|" + path("b/"), "Zed.rmi|" + path("z")}) {
            // Both lists grow together in the same pass, which keeps their row numbers equal. For
            // "Song.mid|..." File1 gets the part before the bar.
            form->List3->AddItem(entry);
            form->File1->AddItem(entry.section('|', 0, 0));
        }
    }
};

TEST_F(PlaylistClickTest, AClickStartsTheSongOfThePlaylistRow) {
    state.songpath = "/before/Old.mid";
    bool listsOffWhileStarting = false;
    onCaption = [&](const QString& caption) {
        if (caption.startsWith(testsupport::Playing))
            listsOffWhileStarting =
                state.loading == 1 && !form->Dir1->isEnabled() && !form->Drive1->isEnabled();
    };
    const struct {
        int row;
        const char* songname;
        QString songpath;
    } cases[] = {{1, "Song.mid", path("b/Song.mid")},
                 {2, "Zed.rmi", path("z/Zed.rmi")}, // a folder without its slash gets one
                 {0, "Song.mid", path("a/Song.mid")}};
    for (const auto& c : cases) {
        // The flag is cleared for each row, or a true from the row before would hide a failure.
        listsOffWhileStarting = false;
        form->File1->setListIndex(c.row);
        EXPECT_EQ(state.songname, c.songname) << c.row;
        EXPECT_EQ(state.songpath, c.songpath) << c.row;
        EXPECT_EQ(playing(), c.songpath) << c.row;
        EXPECT_TRUE(listsOffWhileStarting);
        EXPECT_EQ(state.loading, 0);
        EXPECT_TRUE(form->Dir1->isEnabled());
        EXPECT_TRUE(form->Drive1->isEnabled());
    }
    EXPECT_EQ(startedNames(), (QStringList{"Song.mid", "Zed.rmi", "Song.mid"}));
    EXPECT_EQ(recentSongs().value(0), "/before/Old.mid");
}

TEST_F(PlaylistClickTest, AClickDuringTheResetStartsTheRowClickedLast) {
    state.songpath = "/before/Old.mid";
    clickDuringTheReset(2);
    form->File1->setListIndex(0);
    EXPECT_EQ(startedNames(), QStringList{"Zed.rmi"});
    EXPECT_EQ(state.songpath, path("z/Zed.rmi"));
    EXPECT_EQ(playing(), path("z/Zed.rmi"));
    EXPECT_EQ(recentSongs(), QStringList{"/before/Old.mid"}); // once, not per click
}

TEST_F(PlaylistClickTest, ASongWhoseRowVanishedDuringTheResetIsNotStarted) {
    // Both lists are emptied because they stand for the same rows.
    duringTheReset([this] {
        form->File1->Clear();
        form->List3->Clear();
    });
    form->File1->setListIndex(0);
    EXPECT_TRUE(starts().empty());
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(state.songpath, path("a/Song.mid"));
    // A start that is given up must still clear loading and turn the folder and drive boxes on
    // again, or later clicks would have no effect.
    EXPECT_EQ(state.loading, 0);
    EXPECT_TRUE(form->Dir1->isEnabled());
    EXPECT_TRUE(form->Drive1->isEnabled());
}

TEST_F(SongListTest, AClickDoesNothingWhileAStartIsUnderWayOrInCommandLineMode) {
    showSongs({"first.mid", "second.mid"});
    // This name belongs to no row, so a click that got through would overwrite it and be noticed.
    state.songname = "unchanged";
    const struct {
        const char* why;
        cantivo::int32 busy, loading, playmode;
    } cases[] = {{"busy", 1, 0, 2}, {"loading", 0, 1, 2}, {"command line", 0, 0, 3}};
    for (const auto& c : cases) {
        state.busy = c.busy;
        state.loading = c.loading;
        state.playmode = c.playmode;
        // Switching between rows 0 and 1 makes each pass a real change of selection, so the click
        // is raised and it is the flag or the mode that stops it.
        form->File1->setListIndex(form->File1->ListIndex() == 0 ? 1 : 0);
        EXPECT_TRUE(starts().empty()) << c.why;
        EXPECT_TRUE(recentSongs().isEmpty()) << c.why;
        EXPECT_EQ(state.songname, "unchanged") << c.why;
    }
    // The flags and the mode no longer stand in the way, so the empty list must stop the click by
    // itself. The handler is called directly because no row is left to select.
    state.busy = state.loading = 0;
    state.playmode = 2;
    form->File1->Clear();
    form->file1_Click();
    EXPECT_TRUE(starts().empty());
}

TEST_F(SongListTest, TheDriveListShowsEveryDrive) {
    QStringList items;
    for (int i = 0; i < form->Drive1->count(); ++i)
        items << form->Drive1->itemText(i);
    EXPECT_EQ(items, fs::drives());
    EXPECT_EQ(items.value(0), "/");
}

// An error box that came back again and again would hang the test, since each one waits for an
// answer. The timer keeps running while a box is open, so it can close further boxes and count
// them.
class DriveErrorTest : public SongListTest {
protected:
    // A drive whose root cannot be read.
    QString unreadableDrive(const QString& name) {
        const QString drive = path(name);
        // Nothing was created under this name, and that is what makes the drive unreadable.
        EXPECT_FALSE(QFileInfo::exists(drive));
        return drive;
    }
    // Answers every further box with OK and counts it, so that none can block the test.
    void countFurtherBoxes() {
        QObject::connect(&watch, &QTimer::timeout, [this] {
            // With no window open, or one of another kind, the cast gives null and the tick does
            // nothing.
            if (auto* box = dynamic_cast<msgbox::DlgBox*>(forms::ActiveModal())) {
                ++furtherBoxes;
                box->Command1->click();
            }
        });
        watch.start(5);
    }

    QTimer watch;
    int furtherBoxes = 0;
};

TEST_F(DriveErrorTest, AnUnreadableDriveIsReportedAndTheStartUpDriveComesBack) {
    touch("song.mid");
    showFolder();
    // The drive to fall back on is worked out from this folder.
    state.startdir = dir.path();
    const QString startDrive = fs::driveOf(dir.path(), fs::drives());
    const QString broken = unreadableDrive("broken");
    // The broken drive has to be in the list before it can be chosen.
    form->Drive1->setDrives(fs::drives() << broken);
    QString title, text;
    testsupport::answerNextModal("OK", {}, [&](QWidget* box) {
        title = box->windowTitle();
        text = static_cast<msgbox::DlgBox*>(box)->Label1->Caption().trimmed();
        // Counting begins inside the answer to the first box, so the expected box is left out and
        // the count must stay 0.
        countFurtherBoxes();
    });
    form->Drive1->setDrive(broken);
    EXPECT_EQ(title, "Drive Error");
    EXPECT_EQ(text, "Error - Drive May Be Unavailable.");
    EXPECT_EQ(furtherBoxes, 0);
    EXPECT_EQ(form->Drive1->Drive(), startDrive);
    EXPECT_EQ(form->Dir1->Path(), forms::currentFolderOf(startDrive));
    // The fallback returns to the folder last used on that drive, not to its root, which is why
    // the song is listed again.
    EXPECT_EQ(form->Dir1->Path(), dir.path());
    EXPECT_EQ(rows(*form->File1), QStringList{"Song.mid"});
}

// Here the start-up folder lies on a drive that cannot be read either, so the first fallback fails
// as well. The root must be taken next, without a second error box for that failure.
TEST_F(DriveErrorTest, WhenTheStartUpDriveCannotBeReadEitherTheRootComesBack) {
    showFolder();
    const QString broken = unreadableDrive("broken");
    const QString startDrive = unreadableDrive("startdrive");
    state.startdir = startDrive + "/Songs";
    form->Drive1->setDrives({"/", broken, startDrive});
    testsupport::answerNextModal("OK", {}, [&](QWidget*) { countFurtherBoxes(); });
    form->Drive1->setDrive(broken);
    EXPECT_EQ(furtherBoxes, 0);
    EXPECT_EQ(form->Drive1->Drive(), "/");
    EXPECT_EQ(form->Dir1->Path(), forms::currentFolderOf("/"));
}

} // namespace
