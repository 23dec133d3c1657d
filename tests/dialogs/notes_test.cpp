/*
 * Edits notes in the notes window and compares the files on disk byte for byte. A note lies beside
 * its song under the same name with the ending .nte; the window is opened by the main window's
 * Command7 or, with autonotes on, by a change of song. Command1 and the close box save, Command2
 * gives up the changes and Command3 deletes the note. A save that fails shows a message and leaves
 * the window open with its text, so tests that wait for an error prepare the answer before they
 * close.
 */
#include "mainwindow/songlistfixture.h"

#include "core/playback.h"
#include "dialogs/notefile.h"
#include "dialogs/noteswindow.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "support/modalsequence.h"
#include "support/ordinaryuser.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using cantivo::form4;
using cantivo::state;
using testsupport::SongListTest;

class NotesTest : public SongListTest {
protected:
    void TearDown() override {
        if (form4().Loaded()) {
            // Command2 closes without saving, so a window left open by a failed test writes
            // nothing and does not reach the next test.
            form4().Command2->press();
        }
        SongListTest::TearDown();
    }
    void click(const QString& name) {
        // Selecting the row starts the song. The check below makes sure that the note opened next
        // belongs to the expected one.
        form->File1->setListIndex(rowOf(name));
        ASSERT_EQ(playing(), path(name));
    }
    // "Note..." for the song now playing.
    void openNotes() {
        form->Command7->press();
        ASSERT_TRUE(form4().isVisible());
    }
    // Closes the window with Save or its close box.
    static void close(const char* how) {
        if (QString(how) == "Save")
            form4().Command1->press();
        else
            form4().close();
    }
    static void chmod(const QString& file, mode_t mode) {
        // The leading colons are needed: without them the name would mean this helper and not the
        // system call.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    }
};

// The window belongs to the song whose note it shows, not to the song that is playing. It moves on
// only when the new song has a note, and it saves the old text before it does.
TEST_F(NotesTest, WithAutoNotesTheWindowFollowsTheSongsThatHaveANote) {
    showSongs({"A.mid", "B.mid", "C.mid"});
    writeFile("A.nte", "A's note\r\n");
    writeFile("C.nte", "C's note\r\n");
    click("A.mid");
    EXPECT_FALSE(form4().Loaded()) << "autonotes is off";

    state.autonotes = 1;
    // A.mid is already selected from the step above, so the test goes by way of B.mid to make the
    // next click a change of song.
    click("B.mid");
    click("A.mid");
    ASSERT_TRUE(form4().isVisible());
    EXPECT_EQ(form4().Label2->Caption(), " A.mid");
    EXPECT_EQ(form4().Text1->Text(), "A's note");
    form4().Text1->setText("A's note\nand more");

    // The next song with a note saves A's text to A's note first.
    click("C.mid");
    // The box holds a plain line feed between the lines; the file gets the CR LF that the note
    // used before, also after the last line.
    EXPECT_EQ(contents("A.nte"), "A's note\r\nand more\r\n");
    EXPECT_EQ(form4().Label2->Caption(), " C.mid");
    EXPECT_EQ(form4().Text1->Text(), "C's note");

    // A song without a note leaves the window on its own song.
    click("B.mid");
    EXPECT_EQ(form4().Label2->Caption(), " C.mid");
    form4().Text1->setText("for C");
    form4().Command1->press();
    // B.mid is playing now, but the text goes to the note of C.mid, whose name the window still
    // shows. No note for B.mid may appear.
    EXPECT_EQ(contents("C.nte"), "for C\r\n");
    EXPECT_EQ(contents("B.nte"), "(missing)");
}

// An emptied box does not erase the note: both Save and the close box then leave "old" in place.
// Removing a note takes the Delete button, and Cancel drops what was typed.
TEST_F(NotesTest, EachWayOfClosingKeepsOrWritesTheNote) {
    const struct {
        const char* how;
        QString typed;
        QByteArray after;
    } cases[] = {
        {"Save", "typed", "typed\r\n"},      {"Save", "", "old\r\n"},
        {"close box", "typed", "typed\r\n"}, {"close box", "", "old\r\n"},
        {"Cancel / OK", "typed", "old\r\n"}, {"Delete", "typed", "(missing)"},
    };
    showSongs({"Song.mid"});
    click("Song.mid");
    for (const auto& c : cases) {
        // The row before may have changed or deleted the note, so each one starts from a fresh
        // file.
        writeFile("Song.nte", "old\r\n");
        openNotes();
        form4().Text1->setText(c.typed);
        const QString how = c.how;
        if (how == "close box")
            form4().close();
        else if (how == "Save")
            form4().Command1->press();
        else if (how == "Delete")
            form4().Command3->press();
        else
            form4().Command2->press();
        EXPECT_FALSE(form4().Loaded()) << c.how;
        EXPECT_EQ(contents("Song.nte"), c.after) << c.how << " " << c.typed.toStdString();
        EXPECT_EQ(state.curwin, 1);
    }
}

// A note saved without a change keeps its missing line end. Once it is edited, a line end is added
// at the end, in the note's own style, here a line feed. Further openings must not add another.
TEST_F(NotesTest, AnUnchangedNoteIsNotRewrittenAndSavingNeverMakesItGrow) {
    showSongs({"Song.mid"});
    click("Song.mid");
    // Written by another editor: line feeds only and no line end at its end.
    writeFile("Song.nte", "one\ntwo");
    openNotes();
    EXPECT_EQ(form4().Text1->Text(), "one\ntwo");
    form4().Command1->press();
    EXPECT_EQ(contents("Song.nte"), "one\ntwo");

    openNotes();
    form4().Text1->setText("one\ntwo\nthree");
    form4().Command1->press();
    EXPECT_EQ(contents("Song.nte"), "one\ntwo\nthree\n");
    // Closes by the close box in the first and third round and by Save in the second, so a line
    // end added by either way would show up in the final comparison.
    for (int i = 0; i < 3; ++i) {
        openNotes();
        EXPECT_EQ(form4().Text1->Text(), "one\ntwo\nthree");
        if (i % 2 == 0)
            form4().close();
        else
            form4().Command1->press();
    }
    EXPECT_EQ(contents("Song.nte"), "one\ntwo\nthree\n");
}

// The box cannot give every byte back: Qt's plain text turns a no-break space into a blank and
// U+2028 into a line feed. Writing the box's text back would change such notes, so an unedited one
// has to keep its file as it is.
TEST_F(NotesTest, ANoteClosedUneditedKeepsItsBytes) {
    QByteArray latin1;
    // Builds about 200000 bytes from the range A0 to FF with a CR LF at every 97th step. Step 0
    // gives the line end, step 1 the byte A1, step 96 the byte A0 again. A1 cannot begin a UTF-8
    // character, so the text is not valid UTF-8.
    for (int i = 0; latin1.size() < 200000; ++i)
        latin1 += i % 97 == 0 ? QByteArray("\r\n") : QByteArray(1, char(0xA0 + i % 96));
    const struct {
        const char* what;
        QByteArray bytes;
    } notes[] = {
        {"carriage returns alone", "line1\rline2\rline3"},
        {"Latin-1", latin1},
        {"blanks the box shows alike", "no-break\xC2\xA0space, tab\tand U+2028\xE2\x80\xA8"},
    };
    showSongs({"Song.mid"});
    click("Song.mid");
    for (const auto& note : notes) {
        for (const char* how : {"Save", "close box"}) {
            writeFile("Song.nte", note.bytes);
            openNotes();
            close(how);
            EXPECT_EQ(contents("Song.nte"), note.bytes) << note.what << ", " << how;
        }
    }
}

// A note keeps its encoding and its line ends: one character typed changes only that.
TEST_F(NotesTest, ATypedCharacterChangesOnlyItself) {
    // Two words of two million letters with a blank between them, 4,000,001 bytes in one line. The
    // key goes in at the start of the second word, far from either end.
    const QByteArray longLine = QByteArray(2'000'000, 'w') + ' ' + QByteArray(2'000'000, 'v');
    // The last line end follows the note: the one with carriage returns alone gets a carriage
    // return. The long line has no line end to follow and gets CR LF.
    const struct {
        const char* what;
        QByteArray before;
        const char* typedBefore; // the key goes in before this text, or at the end
        QByteArray after;
    } notes[] = {
        {"Latin-1", "caf\xe9 na\xefve\r\n\x80uro \x9d\r\n", " na",
         "caf\xe9X na\xefve\r\n\x80uro \x9d\r\n"},
        {"UTF-8", "caf\xc3\xa9 na\xc3\xafve\r\n", " na", "caf\xc3\xa9X na\xc3\xafve\r\n"},
        {"UTF-8 with a byte order mark",
         "\xef\xbb\xbf"
         "caf\xc3\xa9\n",
         "",
         "\xef\xbb\xbf"
         "caf\xc3\xa9X\n"},
        {"carriage returns alone", "one\rtwo\rthree", "wo", "one\rtXwo\rthree\r"},
        {"line feeds alone", "one\ntwo\n", "one", "Xone\ntwo\n"},
        {"one line of 4 MB", longLine, "v",
         QByteArray(2'000'000, 'w') + " X" + QByteArray(2'000'000, 'v') + "\r\n"},
    };
    showSongs({"Song.mid"});
    click("Song.mid");
    for (const auto& note : notes) {
        writeFile("Song.nte", note.before);
        openNotes();
        QTextCursor cursor = form4().Text1->textCursor();
        if (*note.typedBefore) {
            // The search selects the text it finds. Putting the cursor at the start of that
            // selection makes the key land before it: "wo" is found in "two", which becomes
            // "tXwo".
            cursor = form4().Text1->document()->find(QString::fromUtf8(note.typedBefore));
            cursor.setPosition(cursor.selectionStart());
        } else {
            // The box does not show the final line end as a line of its own, so a key typed at the
            // end comes before it, as in the row with the byte order mark.
            cursor.movePosition(QTextCursor::End);
        }
        form4().Text1->setTextCursor(cursor);
        QTest::keyClicks(form4().Text1, QStringLiteral("X"));
        form4().Command1->press();
        EXPECT_EQ(contents("Song.nte"), note.after) << note.what;
    }
    // A character that 8-bit text cannot hold makes the note UTF-8.
    writeFile("Song.nte", "caf\xe9\r\n");
    openNotes();
    form4().Text1->moveCursor(QTextCursor::End);
    // This letter is on no key that the test could click, so it is sent as the text of an unknown
    // key. Saved as UTF-8 it is CE A9, and the E9 already in the note becomes C3 A9.
    QTest::sendKeyEvent(QTest::Click, form4().Text1, Qt::Key_unknown, QString::fromUtf8("\u03a9"),
                        Qt::NoModifier);
    form4().Command1->press();
    EXPECT_EQ(contents("Song.nte"), "caf\xc3\xa9\xce\xa9\r\n");
}

// A long line is held in pieces; where two meet, keys work as anywhere else in the line.
TEST_F(NotesTest, KeysWorkWhereThePiecesOfALongLineMeet) {
    // The first piece holds 4096 characters, the 4095 letters a and the B, so the two pieces meet
    // right after the B.
    const QByteArray line = QByteArray(4095, 'a') + 'B' + QByteArray(20000, 'c');
    showSongs({"Song.mid"});
    click("Song.mid");
    // The border must not count as a character or as a stop. Backspace at the start of the second
    // piece removes the B; one Left puts the cursor before the B, so x lands there; Left and Right
    // lead back to the border, where Delete takes the first c and leaves 19999.
    const struct {
        const char* what;
        QList<Qt::Key> keys;
        QByteArray after;
    } cases[] = {
        {"Backspace", {Qt::Key_Backspace}, QByteArray(4095, 'a') + QByteArray(20000, 'c')},
        {"Left", {Qt::Key_Left, Qt::Key_X}, QByteArray(4095, 'a') + "xB" + QByteArray(20000, 'c')},
        {"Delete",
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Delete},
         QByteArray(4095, 'a') + 'B' + QByteArray(19999, 'c')},
    };
    for (const auto& c : cases) {
        writeFile("Song.nte", line);
        openNotes();
        QTextBlock second = form4().Text1->document()->begin().next();
        ASSERT_TRUE(second.isValid());
        // The keys test something only if the border is where they expect it. Should the pieces
        // get another length, the test stops here and the line above has to be adapted.
        ASSERT_EQ(form4().Text1->document()->begin().text(), QString(4095, u'a') + u'B');
        QTextCursor cursor(second);
        form4().Text1->setTextCursor(cursor);
        for (const Qt::Key key : c.keys)
            QTest::keyClick(form4().Text1, key);
        form4().Command1->press();
        EXPECT_EQ(contents("Song.nte"), c.after + "\r\n") << c.what;
    }
}

TEST_F(NotesTest, ANoteOfOneVeryLongLineOpensWhole) {
    // One word of 4 MB: breaking lines at word boundaries would take hours.
    const QByteArray word(4'000'000, 'w');
    showSongs({"Song.mid"});
    click("Song.mid");
    writeFile("Song.nte", word);
    openNotes();
    // Grabbing makes the window lay out and paint its text, which is the slow part that merely
    // setting the text could put off.
    form4().grab();
    EXPECT_EQ(form4().Text1->Text().size(), word.size());
    form4().Text1->setText("short");
    form4().grab();
    form4().Command1->press();
    EXPECT_EQ(contents("Song.nte"), "short\r\n");
}

TEST_F(NotesTest, ANoteTooLargeToEditSaysSoAndIsNeverWritten) {
    QByteArray large;
    // Ends with the first line that takes the size over the limit, so the note is just too large
    // and the test stays quick.
    while (large.size() <= cantivo::MaxNoteBytes)
        large += "A line of a very large note.\r\n";
    showSongs({"Song.mid"});
    click("Song.mid");
    writeFile("Song.nte", large);
    for (const char* how : {"Save", "close box"}) {
        openNotes();
        // The box holds a notice in place of the note. If closing saved that text, it would
        // destroy the file, so the content is compared after both ways of closing.
        EXPECT_TRUE(form4().Text1->Text().startsWith("This note is too large to edit here"));
        EXPECT_TRUE(form4().Text1->isReadOnly());
        close(how);
        EXPECT_FALSE(form4().Loaded());
        EXPECT_EQ(contents("Song.nte"), large) << how;
    }
}

TEST_F(NotesTest, ANoteThatMayNotBeReplacedIsLeftAsItWasAndTheErrorShown) {
    showSongs({"Song.mid"});
    click("Song.mid");
    // A FIFO stands for a target that is not an ordinary file. The note is a link to it, and
    // saving must neither write into it nor put a file in its place.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0644), 0);
    // Root may write to a file of mode 0444, so the refusal can be seen only with the rights of an
    // ordinary user.
    testsupport::OrdinaryUserRights user;
    for (const char* kind : {"read-only", "link to a FIFO"}) {
        QFile::remove(path("Song.nte"));
        if (QString(kind) == "read-only") {
            writeFile("Song.nte", "old\r\n");
            chmod(path("Song.nte"), 0444);
        } else {
            ASSERT_TRUE(QFile::link(path("fifo"), path("Song.nte")));
        }
        openNotes();
        form4().Text1->setText("typed");
        // Both ways run in the same window: after the first failure it must still be open with the
        // typed text, or the second could not be tried.
        for (const char* how : {"Save", "close box"}) {
            const auto log = testsupport::answerInTurn({{"OK"}});
            close(how);
            ASSERT_EQ(log->size(), 1u) << kind << ", " << how;
            EXPECT_EQ(log->at(0).text, "Error Saving Note - Permission denied.");
            EXPECT_TRUE(form4().isVisible());
            EXPECT_EQ(form4().Text1->Text(), "typed");
        }
        form4().Command2->press();
        if (QString(kind) == "read-only") {
            chmod(path("Song.nte"), 0644);
            EXPECT_EQ(contents("Song.nte"), "old\r\n");
        } else {
            // Both the link and what it points to are checked. lstat looks at the FIFO itself
            // without opening it, since opening one can block.
            EXPECT_EQ(QFileInfo(path("Song.nte")).symLinkTarget(), path("fifo"));
            struct stat st;
            ASSERT_EQ(::lstat(QFile::encodeName(path("fifo")).constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        }
    }
}

// A note that the user may write is saved also where its folder takes no new file, and one
// with a second hard link is saved under both names; a full disk keeps the old note and says
// so, the text staying in the window.
TEST_F(NotesTest, ANoteIsSavedInPlaceWhereItsFolderOrLinksNeedIt) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("box"));
    writeSongs({"box/Song.mid"}, 60000);
    ASSERT_TRUE(form->Dir1->setPath(path("box")));
    testsupport::OrdinaryUserRights user;
    const QString note = path("box/Song.nte");
    const QString other = path("other name.nte");
    for (const char* kind : {"read-only folder", "second hard link"}) {
        SCOPED_TRACE(kind);
        writeFile("box/Song.nte", "old\r\n");
        const bool linked = QString(kind) == "second hard link";
        if (linked) {
            // A new file renamed over the note would get only the first name, and the second would
            // keep the old text. The save has to write into the existing file.
            ASSERT_EQ(
                ::link(QFile::encodeName(note).constData(), QFile::encodeName(other).constData()),
                0);
        } else {
            // In a folder of mode 0555 no file can be created or renamed, but an existing one may
            // still be written.
            chmod(path("box"), 0555);
        }
        form->File1->setListIndex(0);
        openNotes();
        form4().Text1->setText("new");
        form4().Command1->press();
        // Given back at once, because the files in the folder cannot be removed or written anew by
        // name without this right. For the linked case it changes nothing that matters.
        chmod(path("box"), 0755);
        EXPECT_FALSE(form4().Loaded());
        EXPECT_EQ(contents("box/Song.nte"), "new\r\n");
        if (linked) {
            EXPECT_EQ(contents("other name.nte"), "new\r\n");
        }
        QFile::remove(other);
    }

    // A full disk: the process may make no file larger than a few bytes.
    writeFile("box/Song.nte", "old\r\n");
    openNotes();
    // A thousand letters exceed the limit of 100 bytes set below, while the old note with its 5
    // bytes fits.
    form4().Text1->setText(QString(1000, u'n'));
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, as it would on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limit;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 100;
    // The folder decides whether a new file can be made beside the note. The old text must survive
    // a failed write in both cases.
    for (const bool readOnlyFolder : {false, true}) {
        if (readOnlyFolder)
            chmod(path("box"), 0555);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto log = testsupport::answerInTurn({{"OK"}});
        form4().Command1->press();
        // The limit holds for the whole process, so it is lifted before anything else, such as the
        // test's own output, has to write a file.
        setrlimit(RLIMIT_FSIZE, &limit);
        chmod(path("box"), 0755);
        ASSERT_EQ(log->size(), 1u) << readOnlyFolder;
        EXPECT_TRUE(log->at(0).text.startsWith("Error Saving Note - ")) << readOnlyFolder;
        EXPECT_TRUE(form4().isVisible());
        EXPECT_EQ(form4().Text1->Text(), QString(1000, u'n'));
        EXPECT_EQ(contents("box/Song.nte"), "old\r\n");
    }
    std::signal(SIGXFSZ, oldHandler);
    form4().Command2->press();
}

TEST_F(NotesTest, AFailedWriteIsReportedAndTheWindowKeepsItsText) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
    writeSongs({"gone/Song.mid"}, 60000);
    ASSERT_TRUE(form->Dir1->setPath(path("gone")));
    form->File1->setListIndex(0);
    openNotes();
    form4().Text1->setText("worth keeping");
    // Stops the song before its folder is removed, so that nothing is playing from there.
    cantivo::stopsong();
    ASSERT_TRUE(QDir(path("gone")).removeRecursively());

    // Neither way of closing may lose the text: each shows one message and leaves the window open,
    // ready for another try.
    for (const char* how : {"Save", "close box"}) {
        const auto log = testsupport::answerInTurn({{"OK"}});
        if (QString(how) == "Save")
            form4().Command1->press();
        else
            form4().close();
        ASSERT_EQ(log->size(), 1u) << how;
        EXPECT_EQ(log->at(0).title, "Error on Save");
        EXPECT_EQ(log->at(0).text, "Error Saving Note - Path not found.");
        EXPECT_TRUE(form4().isVisible()) << how;
        EXPECT_EQ(form4().Text1->Text(), "worth keeping");
    }
    // The user can give up on the note.
    form4().Command2->press();
    EXPECT_FALSE(form4().Loaded());
}

// Closing through Command2 stores the window's position although it drops the text. The second
// opening must then use the stored values.
TEST_F(NotesTest, TheWindowOpensWhereItWasLastClosed) {
    showSongs({"Song.mid"});
    click("Song.mid");
    openNotes();
    form4().Move(1500, 1200);
    form4().Command2->press();
    EXPECT_EQ(state.f4left, 1500);
    EXPECT_EQ(state.f4top, 1200);
    openNotes();
    EXPECT_EQ(form4().Left(), 1500);
    EXPECT_EQ(form4().Top(), 1200);
}

} // namespace
