// The playlist editor: building a playlist from two folders, removing from it, saving and
// opening it, and handing it back to the main window.
#include "editorfixture.h"

#include "core/playlistfile.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "support/modalsequence.h"
#include "support/ordinaryuser.h"

#include <QAbstractButton>
#include <QFile>

#include <sys/stat.h>

namespace testsupport {
namespace {

using cantivo::state;

// Both folders hold "A.mid" and "Song.mid", so the playlist has to settle clashes of names while
// each name keeps its own folder. The expected order also shows that names are compared before
// folders: as plain text "A.mid.mid|" would precede "A.mid|", since "." sorts before "|".
TEST_F(EditorTest, NamesStayWithTheirFoldersThroughAddRemoveAndDuplicates) {
    state.lowercase = 0;
    songsIn("one", {"A.mid", "A.mid.mid", "Song.mid"});
    songsIn("two", {"A.mid", "song.mid", "Song.mid", "notes.txt"});
    cantivo::Form9& e = openEditor();
    browse("one");
    EXPECT_EQ(e.Label10->Caption(), "3 items in directory.");
    e.Command7->press();
    browse("two");
    // "notes.txt" is not listed, and of the two names that differ only in case the capital comes
    // first.
    EXPECT_EQ(rows(*e.List1), QStringList({"A.mid", "Song.mid", "song.mid"}));
    // Two of these three names are already in the playlist from folder "one", so only "song.mid"
    // adds an entry.
    select(*e.List1, {"A.mid", "song.mid", "Song.mid"});
    e.Command2->press();
    // The same file by a double click: still once.
    e.List1->setListIndex(2);
    ASSERT_TRUE(e.List1->DblClick);
    e.List1->DblClick();

    // One entry a name, the one whose folder sorts first; names differing in case both stay.
    EXPECT_EQ(playlistEntries(), QStringList({"A.mid|~/one/", "A.mid.mid|~/one/", "Song.mid|~/one/",
                                              "song.mid|~/two/"}));
    expectLinked(*e.List2);
    EXPECT_EQ(e.Label11->Caption(), "4 items in playlist.");

    // Taking out "Song.mid" must leave "song.mid" alone, so removal has to tell case apart just as
    // adding does.
    select(*e.List2, {"A.mid.mid", "Song.mid"});
    e.Command3->press();
    EXPECT_EQ(playlistEntries(), QStringList({"A.mid|~/one/", "song.mid|~/two/"}));
    expectLinked(*e.List2);
    EXPECT_EQ(e.Label11->Caption(), "2 items in playlist.");

    // Add with nothing selected changes nothing and leaves the buttons on.
    select(*e.List1, {});
    e.Command2->press();
    EXPECT_EQ(e.List2->ListCount(), 2);
    EXPECT_TRUE(e.Command2->isEnabled());
    EXPECT_EQ(beeps, 0);
}

// "No" goes first, and the second round needs the question to come up again. At the end both the
// editor's list and the main form's List3 must be empty.
TEST_F(EditorTest, RemoveAllAsksFirst) {
    songsIn("one", {"A.mid", "B.mid"});
    cantivo::Form9& e = openEditor();
    browse("one");
    e.Command7->press();
    for (const char* answer : {"No", "Yes"}) {
        QString asked;
        // The answer is set up before the press, because the press does not return until the box
        // is closed. A fresh string each round keeps the first title from passing for the second.
        answerNextModal(answer, {}, [&](QWidget* box) { asked = box->windowTitle(); });
        e.Command6->press();
        EXPECT_EQ(asked, "Important...");
    }
    EXPECT_EQ(e.List2->ListCount(), 0);
    EXPECT_EQ(form->List3->ListCount(), 0);
    EXPECT_EQ(e.Label11->Caption(), "0 items in playlist.");
}

TEST_F(EditorTest, AFullPlaylistBeepsAndStaysInStep) {
    QStringList many;
    // Leaves exactly one free row. The names begin with Z so that the songs added later sort in
    // front of them.
    for (int i = 0; i < forms::ListBox::MaxRows - 1; ++i)
        many << QStringLiteral("Z%1.mid|/music/").arg(i, 5, 10, QChar(u'0'));
    // Fills the main form's two lists before the editor opens, so the editor starts from an almost
    // full playlist.
    cantivo::LinkedPlaylist(*form->File1, *form->List3).add(many);
    songsIn("one", {"A.mid", "B.mid", "C.mid"});
    cantivo::Form9& e = openEditor();
    browse("one");
    e.Command7->press();
    // Three songs are offered for one row: "A.mid" gets in, "B.mid" and "C.mid" do not, and the
    // two refusals give a single beep. Row 1 is therefore still one of the Z songs.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(e.List2->ListCount(), forms::ListBox::MaxRows);
    expectLinked(*e.List2);
    EXPECT_EQ(e.List2->List(0), "A.mid");
    EXPECT_NE(e.List2->List(1), "B.mid");
    EXPECT_TRUE(e.Command7->isEnabled());
}

TEST_F(EditorTest, TheAuditionPlaysTheFocusedSongUntilTheFolderChanges) {
    state.autoreset = 0;
    songsIn("one", {"A.mid", "B.mid"});
    cantivo::Form9& e = openEditor();
    browse("one");
    mci::MMControl& audition = *e.MMControl1;
    EXPECT_FALSE(audition.PlayEnabled());
    // Moving the focus to row 1, "B.mid", is enough to enable Play; until then no song was chosen.
    e.List1->setListIndex(1);
    EXPECT_TRUE(audition.PlayEnabled());
    audition.findChild<QAbstractButton*>("Play")->click();
    forms::DoEvents();
    EXPECT_EQ(audition.Mode(), mci::ModePlaying);
    EXPECT_EQ(audition.FileName(), folder("one") + "/B.mid");
    EXPECT_TRUE(audition.StopEnabled());
    EXPECT_EQ(player().Mode(), mci::ModeNotOpen) << "the main player stays closed";

    // Changing the folder while the song plays must close it and switch off both Play and Stop.
    browse("two");
    EXPECT_EQ(audition.Mode(), mci::ModeNotOpen);
    EXPECT_FALSE(audition.PlayEnabled());
    EXPECT_FALSE(audition.StopEnabled());
}

// Adds helpers that drive the save and open dialogs, and collects the titles of the boxes that
// appear. The two title lists grow over all the saves of a test and are not cleared between them.
class EditorFilesTest : public EditorTest {
protected:
    // Saves through the dialog; answer is the reply to the overwrite question, if one comes.
    void save(const QString& path, const char* answer = nullptr) {
        // Each reply is set up only once the window before it is showing: the file dialog first,
        // then the overwrite question if one is expected, then the closing message. "No" ends the
        // chain, so no "OK" is left waiting for a box that does not come.
        answerNextFileDialog(path, [this, answer] {
            if (answer)
                answerNextModal(answer, {}, [this, answer](QWidget* box) {
                    questions << box->windowTitle();
                    if (QString(answer) == "Yes")
                        answerNextModal("OK", {}, [this](QWidget* b) { told << b->windowTitle(); });
                });
            else
                answerNextModal("OK", {}, [this](QWidget* b) { told << b->windowTitle(); });
        });
        editor().Command4->press();
    }
    void open(const QString& path) {
        answerNextFileDialog(path);
        editor().Command5->press();
    }
    // A file that cannot be opened gives the same empty result as an empty file, so compare with
    // text that is not empty.
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Adds four songs but yields three entries, because "A.mid" is in both folders and the one
    // from "one" is kept.
    void buildPlaylist() {
        songsIn("one", {"A.mid", "B.mid"});
        songsIn("two", {"A.mid", "C.mid"});
        openEditor();
        browse("one");
        editor().Command7->press();
        browse("two");
        editor().Command7->press();
    }

    QStringList questions;
    QStringList told;
};

TEST_F(EditorFilesTest, SaveThenOpenGivesBackThePlaylist) {
    buildPlaylist();
    const QStringList built = playlistEntries();
    ASSERT_EQ(built, QStringList({"A.mid|~/one/", "B.mid|~/one/", "C.mid|~/two/"}));
    const QString path = folder("mine.lst");
    save(path);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(told, QStringList({"Save Complete"}));
    // The file is the header line followed by the entries of List3 in their order, in UTF-8, with
    // every line ended by CR LF, the last one included.
    QByteArray expected = "Cantivo Playlist\r\n";
    for (const QString& e : form->List3->items())
        expected += e.toUtf8() + "\r\n";
    EXPECT_EQ(contents(path), expected);

    answerNextModal("Yes");
    editor().Command6->press();
    // The list must be empty here, otherwise the check after opening could pass on entries that
    // were there all along.
    ASSERT_EQ(editor().List2->ListCount(), 0);
    open(path);
    EXPECT_EQ(playlistEntries(), built);
    expectLinked(*editor().List2);
    EXPECT_EQ(editor().Label11->Caption(), "3 items in playlist.");
}

TEST_F(EditorFilesTest, OverwriteIsAskedAndANoKeepsTheFile) {
    buildPlaylist();
    const QString path = folder("old.lst");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("Cantivo Playlist\r\nOld.mid|/old/\r\n");
    old.close();

    save(path, "No");
    EXPECT_EQ(questions, QStringList({"Verify Save"}));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(contents(path), "Cantivo Playlist\r\nOld.mid|/old/\r\n");

    save(path, "Yes");
    EXPECT_EQ(told, QStringList({"Save Complete"}));
    // Three entries mean that the old file was replaced; had the playlist been appended, "Old.mid"
    // would make four.
    EXPECT_EQ(cantivo::readplaylist(path).entries.size(), 3);
}

TEST_F(EditorFilesTest, APlaylistThatTheUserMayNotWriteIsLeftAsItWas) {
    buildPlaylist();
    const QString path = folder("theirs.lst");
    const QByteArray old = "Cantivo Playlist\r\nOld.mid|/old/\r\n";
    const struct {
        mode_t mode;
        std::vector<testsupport::ModalAnswer> answers;
        std::vector<QString> titles;
    } cases[] = {
        // Readable: the overwrite question comes first.
        {0444, {{"Yes"}, {"OK"}}, {"Verify Save", "Error"}},
        // Unreadable: it counts as absent.
        {0000, {{"OK"}}, {"Error"}},
    };
    // Mode bits do not hold back root, so the test needs an ordinary user's rights for the save to
    // fail.
    testsupport::OrdinaryUserRights user;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(old);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        testsupport::ModalLog log;
        // The log is assigned only when the file dialog comes up, which is why it is tested before
        // it is read below.
        answerNextFileDialog(path, [&] { log = testsupport::answerInTurn(c.answers); });
        editor().Command4->press();
        ASSERT_TRUE(log);
        ASSERT_EQ(log->size(), c.titles.size());
        for (std::size_t i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(log->at(i).title, c.titles[i]);
        EXPECT_EQ(log->back().text, "Error Saving Playlist");
        // Write permission has to come back before the next round, which opens the same file to
        // truncate it; read permission is needed for the comparison that follows.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        EXPECT_EQ(contents(path), old);
    }
}

TEST_F(EditorFilesTest, SavingAnEmptyPlaylistOnlyBeeps) {
    openEditor();
    // No reply is set up for a file dialog, so the command has to end with the beep.
    editor().Command4->press();
    EXPECT_EQ(beeps, 1);
}

// A name that would split its entry or end its line is left out where the entry is made, so
// that the saved playlist loads whole again.
TEST_F(EditorFilesTest, ANameAPlaylistFileCannotHoldIsLeftOutWithABeepAndTheRestLoadsAgain) {
    // The bar separates name and folder in an entry, and CR and LF end lines. Three names are
    // refused, yet the whole addition beeps once.
    songsIn("one", {"A.mid", "Left|right.mid", "New\nline.mid", "Carriage\rreturn.mid", "Z.mid"});
    cantivo::Form9& e = openEditor();
    browse("one");
    e.Command7->press();
    EXPECT_EQ(beeps, 1);
    const QStringList built = playlistEntries();
    EXPECT_EQ(built, QStringList({"A.mid|~/one/", "Z.mid|~/one/"}));
    expectLinked(*e.List2);

    const QString path = folder("mine.lst");
    save(path);
    answerNextModal("Yes");
    e.Command6->press();
    ASSERT_EQ(e.List2->ListCount(), 0);
    // No message comes: the file loads whole.
    open(path);
    EXPECT_EQ(playlistEntries(), built);
    expectLinked(*e.List2);
}

// Every name that a playlist file can hold is saved and loaded again, however it looks.
TEST_F(EditorFilesTest, EverySavedEntryIsLoadedAgain) {
    // Two literals are split in the middle because a hex escape takes in every hex digit that
    // follows: joined up, "\x1bape" would be read as \x1ba and "\x7fete" as \x7fe.
    const QStringList names = {QString::fromUtf8("Tab\there.mid"),
                               QString::fromUtf8("Esc\x1b"
                                                 "ape.mid"),
                               QString::fromUtf8("Del\x7f"
                                                 "ete.mid"),
                               QString::fromUtf8("No\u00a0break.mid"),
                               QString::fromUtf8("Zero\u200bwidth.mid"),
                               "Plain.mid"};
    songsIn("one", names);
    cantivo::Form9& e = openEditor();
    browse("one");
    e.Command7->press();
    const QStringList built = playlistEntries();
    // Equal counts show that none of the names was refused when the entries were made.
    ASSERT_EQ(built.size(), names.size());

    const QString path = folder("odd names.lst");
    // The first round writes a new file, so no question comes; the second overwrites it and needs
    // "Yes". That second save writes entries which have themselves been loaded from a file.
    for (int round = 0; round < 2; ++round) {
        save(path, round == 0 ? nullptr : "Yes");
        // One line end for each of the six entries and one for the header, seven in all; a name
        // that added a line break would raise the count.
        EXPECT_EQ(contents(path).count("\r\n"), names.size() + 1) << round;
        answerNextModal("Yes");
        e.Command6->press();
        ASSERT_EQ(e.List2->ListCount(), 0);
        // No message comes: the file loads whole.
        open(path);
        EXPECT_EQ(playlistEntries(), built) << round;
        expectLinked(*e.List2);
    }
}

TEST_F(EditorFilesTest, ABadFileKeepsTheEntriesReadBeforeTheFailure) {
    buildPlaylist();
    const QStringList entries = editor().playlist().entries();
    const QStringList built = playlistEntries();
    const QString path = folder("bad.lst");
    // A bad entry stops the reading but keeps those before it: "Y.mid" after the line without a
    // bar is lost, while an empty last line, also an entry without a bar, loses nothing. A wrong
    // header, even one that differs only in case, leaves the present playlist untouched.
    const struct {
        QByteArray contents;
        qint64 size; // the file is made this long, with zeros (a sparse file)
        const char* message;
        QStringList entries;
    } cases[] = {
        {"Cantivo Playlist\r\nX.mid|/x/\r\nno bar here\r\nY.mid|/y/\r\n",
         0,
         "Error Loading Playlist",
         {"X.mid|/x/"}},
        {"Cantivo Playlist\r\nX.mid|/x/\r\nY.mid|/y/\r\n\r\n",
         0,
         "Error Loading Playlist",
         {"X.mid|/x/", "Y.mid|/y/"}},
        {"CANTIVO PLAYLIST\r\nX.mid|/x/\r\n", 0, "Invalid Playlist", built},
        {"", 8LL << 30, "Invalid Playlist", built},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each round starts from the built playlist.
        editor().playlist().replace(entries);
        editor().playlistenable();

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contents);
        // Zero means the file stays as written; resizing to it would empty the file. The LL in the
        // table matters, since 8 << 30 does not fit a 32-bit int.
        if (c.size != 0) {
            ASSERT_TRUE(f.resize(c.size));
        }
        f.close();
        QString shown;
        QStringList behind;
        answerNextFileDialog(path, [&] {
            // Runs while the message is still open, so the copy taken here shows what the lists
            // held behind it, not what they held afterwards.
            answerNextModal("OK", {}, [&](QWidget* box) {
                for (auto* label : box->findChildren<forms::Label*>())
                    shown += label->Caption();
                behind = playlistEntries();
            });
        });
        editor().Command5->press();
        EXPECT_TRUE(shown.contains(c.message)) << shown.toStdString();
        EXPECT_EQ(playlistEntries(), c.entries);
        EXPECT_EQ(behind, c.entries) << "the lists show what was read before the message";
        expectLinked(*editor().List2);
        EXPECT_TRUE(editor().Command5->isEnabled());
        EXPECT_EQ(editor().Label11->Caption(),
                  QString::number(c.entries.size()) + " items in playlist.");
    }
    // The last case leaves a file with a length of 8 GiB.
    QFile::remove(path);
}

TEST_F(EditorTest, ClosingHandsTheNamesToTheSongListAndPlaysOnlyInTheAutomaticModes) {
    songsIn("one", {"A.mid", "B.mid"});
    // This name tests the order: "A.mid 2.mid|" would sort before "A.mid|" as plain text, since a
    // space precedes "|", but the song list must have "A.mid" first.
    songsIn("two", {"A.mid 2.mid"});
    // Mode 2 comes first because its check needs that no song has been started yet, which would no
    // longer hold after the round that plays.
    for (const cantivo::int32 mode : {2, 1}) {
        state.playmode = mode;
        shown.clear();
        cantivo::Form9& e = openEditor();
        browse("one");
        e.Command7->press();
        browse("two");
        e.Command7->press();
        e.Command1->press();
        EXPECT_FALSE(e.Loaded());
        EXPECT_EQ(rows(*form->File1), QStringList({"A.mid", "A.mid 2.mid", "B.mid"}));
        expectLinked(*form->File1);
        EXPECT_EQ(form->Label2->Caption(), "3");
        if (mode == 2) {
            EXPECT_TRUE(starts().empty()) << "Manual Select starts no song";
        } else {
            // Alpha plays in the song list's order.
            playUntilStarted(3);
            EXPECT_EQ(startedNames().mid(0, 3), QStringList({"A.mid", "A.mid 2.mid", "B.mid"}));
        }
        EXPECT_EQ(state.curwin, 1);
    }
}

} // namespace
} // namespace testsupport
