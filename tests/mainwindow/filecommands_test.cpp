/*
 * Checks the commands that rename and delete a song, together with the note file that belongs to
 * it. A test writes songs into a temporary folder, starts one through the list, queues the answers
 * for the coming dialogs and presses the button. The answers must be queued first, because the
 * press does not return until the dialogs are closed. The outcome is then read from the files on
 * disk, the list rows, the shared state and the song that is playing.
 */
#include "songlistfixture.h"

#include "core/playback.h"
#include "core/songfiles.h"
#include "core/songnames.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/textbox.h"
#include "support/modalanswer.h"
#include "support/modalsequence.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QTextCursor>

namespace {

using cantivo::state;
using testsupport::answerInTurn;
using testsupport::SongListTest;

class FileCommandsTest : public SongListTest {
protected:
    void SetUp() override {
        SongListTest::SetUp();
        // With this set, the list shows names in a changed case, such as Bar.mid for BAR.MID, so
        // rows are looked up in that form.
        state.lowercase = 1;
    }
    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }
    // The song list of the folder with `name` clicked and playing.
    void playFromList(const QStringList& names, const QString& name) {
        writeSongs(names, 60000);
        // On a repeated call the folder is already shown, so the file list is read again to take
        // in the songs just written.
        if (form->Dir1->Path() == dir.path())
            form->refreshfiles();
        else
            showFolder();
        // Clearing the selection makes the next line a real change of row, even when that row was
        // selected before.
        form->File1->setListIndex(-1);
        form->File1->setListIndex(rowOf(name));
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(playing(), path(name));
    }
    // Rename takes its proposal from the selected part of this box. An empty text leaves nothing
    // selected, which gives the case without a proposal.
    void selectInfoText(const QString& text) {
        form->Text1->setText(text);
        form->Text1->selectAll();
    }
};

TEST_F(FileCommandsTest, RenameProposesANameFromTheInfoBoxSelection) {
    // Characters such as ":", "?" and "/" are dropped while "*" stays, and a line break becomes a
    // space. In the second name the breaks and the tab leave one space beside the two already
    // there. A song extension in the text is kept, otherwise the old one is added. When nothing is
    // left, as with "?:|", the present name is proposed.
    const struct {
        QString selected;
        QString proposal;
    } cases[] = {
        {"", "Song.mid"},
        {"My Song:\nLive?", "My Song Live.mid"},
        {"Intro\n\n\t  Take 2.RMI", "Intro   Take 2.RMI"},
        {"a<b>|c\"d/e\\f*", "abcdef*.mid"},
        {"?:|", "Song.mid"},
    };
    playFromList({"Song.mid"}, "Song.mid");
    for (const auto& c : cases) {
        selectInfoText(c.selected);
        const auto log = answerInTurn({{"Cancel"}});
        form->Command18->press();
        ASSERT_EQ(log->size(), 1u) << c.selected.toStdString();
        EXPECT_EQ(log->at(0).title, "Rename File");
        // For an input box the log's text is the name it proposes.
        EXPECT_EQ(log->at(0).text, c.proposal) << c.selected.toStdString();
        EXPECT_TRUE(exists("Song.mid"));
    }
}

TEST_F(FileCommandsTest, ATypedNameKeepsItsSongTypeOrGetsTheOldOne) {
    state.allowwav = 1;
    // ".txt" is no song type, so it counts as part of the name and the old extension follows it:
    // Other.txt.rmi. ".MID" is recognised whatever its case and is kept as typed.
    const struct {
        QString typed;
        QString renamedTo;
    } cases[] = {
        {"Other", "Other.rmi"},
        {"Other.wav", "Other.wav"},
        {"Other.MID", "Other.MID"},
        {"Other.txt", "Other.txt.rmi"},
        // Typed names are taken as they are: only "/" and NUL cannot be in a name.
        {"a \"b\": c?.mid", "a \"b\": c?.mid"},
        {"-My \"Best\" Song", "-My \"Best\" Song.rmi"},
        {"What? Now|", "What? Now|.rmi"},
        {"<back\\slash>*", "<back\\slash>*.rmi"},
    };
    for (const auto& c : cases) {
        playFromList({"Tune.rmi"}, "Tune.rmi");
        const auto log = answerInTurn({{"OK", c.typed}});
        form->Command18->press();
        EXPECT_EQ(log->size(), 1u) << c.typed.toStdString();
        EXPECT_FALSE(exists("Tune.rmi")) << c.typed.toStdString();
        EXPECT_TRUE(exists(c.renamedTo)) << c.typed.toStdString();
        // The song plays on under its new name.
        EXPECT_EQ(state.songpath, path(c.renamedTo));
        // The row carries the display form of the name, which can differ in case from the file on
        // disk.
        EXPECT_EQ(form->File1->ListIndex(), rowOf(cantivo::nameform(c.renamedTo)));
        // The next case writes Tune.rmi again, so the renamed song has to go and playback has to
        // end first.
        ASSERT_TRUE(QFile::remove(path(c.renamedTo)));
        cantivo::stopsong();
    }
}

TEST_F(FileCommandsTest, NamesThatAreNoFileNameInTheFolderAreRefusedNotRewritten) {
    for (const QString typed : {".", "..", "/..", "Dir/../Up", "../../outside/Real.mid"}) {
        playFromList({"Song.mid"}, "Song.mid");
        // The first answer is for the input box, the second closes the error message.
        const auto log = answerInTurn({{"OK", typed}, {"OK"}});
        form->Command18->press();
        ASSERT_EQ(log->size(), 2u) << typed.toStdString();
        EXPECT_EQ(log->at(1).title, "Error on Rename");
        EXPECT_EQ(log->at(1).text, "Error Renaming File - Bad file name or number.");
        // Hidden files are listed too, so a rename to a name beginning with a dot would not go
        // unnoticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Song.mid"})
            << typed.toStdString();
        EXPECT_EQ(state.songpath, path("Song.mid"));
    }
}

TEST_F(FileCommandsTest, RenamingOntoAnExistingNameRenamesNothing) {
    playFromList({"Other.mid", "Song.mid"}, "Song.mid");
    writeFile("Song.nte", "mine\r\n");
    writeFile("Other.nte", "theirs\r\n");
    // The typed name gets the old extension and so becomes Other.mid, which exists. Neither note
    // may move, since the rename of the song comes to nothing.
    const auto log = answerInTurn({{"OK", "Other"}, {"OK"}});
    form->Command18->press();
    ASSERT_EQ(log->size(), 2u);
    EXPECT_EQ(log->at(1).title, "Error on Rename");
    EXPECT_EQ(log->at(1).text, "Error Renaming File - File already exists.");
    EXPECT_TRUE(exists("Song.mid"));
    EXPECT_EQ(contents("Song.nte"), "mine\r\n");
    EXPECT_EQ(contents("Other.nte"), "theirs\r\n");
    // The current song starts again from its beginning.
    EXPECT_EQ(playing(), path("Song.mid"));
}

TEST_F(FileCommandsTest, TheNoteFollowsARenameUnlessAnotherSongSharesIt) {
    // A note is tied to the name without its extension, so Song.nte belongs to Song.mid and
    // Song.wav alike. Moving it with one of them would take it from the other.
    const struct {
        QStringList beside;
        bool noteMoves;
    } cases[] = {{{}, true}, {{"Song.wav"}, false}, {{"Song.avi", "Song.rmi"}, false}};
    for (const auto& c : cases) {
        for (const QString& other : c.beside)
            touch(other);
        playFromList({"Song.mid"}, "Song.mid");
        writeFile("Song.nte", "a note\r\n");
        answerInTurn({{"OK", "Renamed"}});
        form->Command18->press();
        ASSERT_TRUE(exists("Renamed.mid"));
        EXPECT_EQ(exists("Renamed.nte"), c.noteMoves) << c.beside.join(",").toStdString();
        EXPECT_EQ(exists("Song.nte"), !c.noteMoves);
        cantivo::stopsong();
        // Empties the folder, so that songs left by one case do not count as sharing the note in
        // the next.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(path(name));
    }
}

// Counts the releases of F2 that reach a control, after the window's key preview has seen them.
class F2Releases : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)
            ++count;
        // False passes the event on to the control; the filter just counts.
        return false;
    }
};

TEST_F(FileCommandsTest, F2RenamesOnlyWhileTheRenameButtonIsOn) {
    playFromList({"Song.mid"}, "Song.mid");
    F2Releases releases;
    form->File1->installEventFilter(&releases);
    for (const bool enabled : {true, false}) {
        form->Command18->setEnabled(enabled);
        const auto log = answerInTurn({{"Cancel"}});
        // The count runs on through both rounds, so the wait below looks for a rise and not for a
        // fixed number.
        const int before = releases.count;
        QTest::keyClick(form->File1, Qt::Key_F2);
        // The release has passed the window's key preview, which handles it; what it posted
        // runs before the check.
        EXPECT_TRUE(QTest::qWaitFor([&] { return releases.count > before; }, 10000)) << enabled;
        QCoreApplication::processEvents();
        EXPECT_EQ(log->size(), enabled ? 1u : 0u) << enabled;
        // Without the button no input box opened, so the answer is still waiting.
        EXPECT_EQ(testsupport::dropPendingModalAnswers(), enabled ? 0 : 1) << enabled;
    }
}

TEST_F(FileCommandsTest, DeleteAnsweredNoChangesNothing) {
    state.playmode = 0;
    playFromList({"A.mid", "B.mid"}, "A.mid");
    writeFile("A.nte", "x");
    const auto log = answerInTurn({{"No"}});
    form->Command4->press();
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ(log->at(0).title, "Please Verify Delete...");
    EXPECT_EQ(log->at(0).text, "Are you sure you want to delete A.mid?");
    EXPECT_TRUE(exists("A.mid"));
    EXPECT_TRUE(exists("A.nte"));
    EXPECT_EQ(playing(), path("A.mid"));
}

TEST_F(FileCommandsTest, DeleteInRandomTakesSongAndNoteAwayAndPlaysTheNext) {
    writeSongs({"A.mid", "B.mid", "C.mid"}, 60000);
    showFolder();
    startPass(0);
    // The order is random, so the song that came first has to be read back and not assumed.
    const QString first = state.songname;
    ASSERT_FALSE(first.isEmpty());
    writeFile(cantivo::notefileof(first), "x");
    // The selected row and the current song must agree here, so that the deletion below concerns
    // one known file.
    ASSERT_EQ(form->File1->List(form->File1->ListIndex()), first);
    answerInTurn({{"Yes"}});
    form->Command4->press();
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(exists(cantivo::notefileof(first)));
    EXPECT_EQ(rowOf(first), -1);
    // The name has to leave List1 as well, or the random pass could come to a song that is gone.
    EXPECT_FALSE(rows(*form->List1).contains(first));
    EXPECT_EQ(form->File1->ListCount(), 2);
    EXPECT_FALSE(playing().isEmpty());
    EXPECT_NE(playing(), path(first));
}

TEST_F(FileCommandsTest, DeleteInManualSelectStopsAndSelectsNothing) {
    playFromList({"A.mid", "B.mid"}, "A.mid");
    answerInTurn({{"Yes"}});
    form->Command4->press();
    EXPECT_FALSE(exists("A.mid"));
    EXPECT_EQ(rows(*form->File1), QStringList{"B.mid"});
    // Unlike in random play, no other song takes over: B.mid is left in the list, neither selected
    // nor started.
    EXPECT_EQ(form->File1->ListIndex(), -1);
    EXPECT_EQ(playing(), "");
}

TEST_F(FileCommandsTest, ASharedNoteStaysWhenOneOfItsSongsIsDeleted) {
    // A.wav has the same base name as A.mid, so A.nte belongs to both and must outlive A.mid.
    touch("A.wav");
    playFromList({"A.mid", "B.mid"}, "A.mid");
    writeFile("A.nte", "shared");
    answerInTurn({{"Yes"}});
    form->Command4->press();
    EXPECT_FALSE(exists("A.mid"));
    EXPECT_EQ(contents("A.nte"), "shared");
}

TEST_F(FileCommandsTest, DeleteInCommandLineModeActsOnTheCurrentSong) {
    const QString song = this->song(60000, "Given.mid");
    writeFile("Given.nte", "x");
    state.playmode = 3;
    state.songpath = song;
    // The name holds the full path here, which is why the question below shows the path and not a
    // bare file name.
    state.songname = song;
    play(song);
    const auto log = answerInTurn({{"Yes"}});
    form->Command4->press();
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ(log->at(0).text, "Are you sure you want to delete " + song + "?");
    EXPECT_FALSE(exists("Given.mid"));
    EXPECT_FALSE(exists("Given.nte"));
    // Nothing was handed over: the window goes silent without a song.
    EXPECT_EQ(state.songpath, "");
    EXPECT_EQ(playing(), "");

    // The first deletion emptied the song path, so a second press has nothing to act on and
    // reports that without asking.
    const auto none = answerInTurn({{"OK"}});
    form->Command4->press();
    ASSERT_EQ(none->size(), 1u);
    EXPECT_EQ(none->at(0).title, "Error");
    EXPECT_EQ(none->at(0).text, "No file to delete!");
}

TEST_F(FileCommandsTest, AChangeDuringTheDeleteQuestionDeletesTheSongAskedAbout) {
    // This folder has an A.mid too. A deletion that joined the name with the folder shown after
    // the question would remove this one.
    QTemporaryDir other;
    smf::Writer file(0, 1000);
    file.addTrack().note(0, 400, 0, 60, 90);
    ASSERT_TRUE(file.save(other.filePath("A.mid")));
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the folder list moves on", [&] { ASSERT_TRUE(form->Dir1->setPath(other.path())); }},
        {"the selection moves on", [&] { form->File1->setListIndex(rowOf("B.mid")); }},
    };
    for (const auto& c : cases) {
        playFromList({"A.mid", "B.mid"}, "A.mid");
        // The change runs while the question is open, between the moment the song is chosen and
        // the moment it is deleted.
        testsupport::answerNextModal("Yes", {}, [&](QWidget*) { c.change(); });
        form->Command4->press();
        EXPECT_FALSE(exists("A.mid")) << c.what;
        EXPECT_TRUE(exists("B.mid")) << c.what;
        EXPECT_TRUE(QFileInfo::exists(other.filePath("A.mid"))) << c.what;
        cantivo::stopsong();
        // Returns the list to the test's own folder, where the next case writes its songs.
        ASSERT_TRUE(form->Dir1->setPath(dir.path()));
        QFile::remove(path("B.mid"));
    }
}

} // namespace
