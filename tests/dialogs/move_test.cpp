/*
 * Moves songs with the dialog behind the main window's Command5 and checks the files, the lists
 * and what plays afterwards. The answer to a dialog is prepared first and the button pressed
 * second, because the press returns only when the dialog is closed; the chosen folder is set from
 * a callback while it is open. The results are read from the disk and from state, where a
 * successful move leaves its folder in movetodir. A refused move leaves the dialog loaded but
 * hidden.
 */
#include "mainwindow/songlistfixture.h"

#include "dialogs/movedialog.h"
#include "platform/convert/filenames.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "platform/fs/fs.h"
#include "support/modalanswer.h"
#include "support/modalsequence.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QStorageInfo>

#include <cstdio>

#include <sys/stat.h>

namespace {

using cantivo::form6;
using cantivo::state;
using testsupport::answerNextModal;
using testsupport::SongListTest;

class MoveTest : public SongListTest {
protected:
    void TearDown() override {
        // The form outlives the test. If it stayed loaded, the next test would begin with the
        // folder and song of this one.
        if (form6().Loaded())
            form6().Unload();
        SongListTest::TearDown();
    }
    // A file that cannot be opened gives an empty array, the same as an empty file, so the tests
    // compare with content read before the move.
    QByteArray bytes(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Presses Move; in the dialog, chooses folder and presses "OK - Move It". Returns the
    // source the dialog showed.
    QString moveTo(const QString& folder) {
        QString source;
        answerNextModal("OK - Move It", {}, [&](QWidget*) {
            source = form6().Label1->Caption();
            EXPECT_TRUE(form6().Dir1->setPath(folder));
        });
        form->Command5->press();
        return source;
    }
    // As moveTo; the message box that follows is answered OK.
    testsupport::ModalSeen moveToAndAnswer(const QString& folder) {
        testsupport::ModalSeen seen;
        answerNextModal("OK - Move It", {}, [&](QWidget*) {
            EXPECT_TRUE(form6().Dir1->setPath(folder));
            // Prepared inside the first callback, so that it meets the message box that follows
            // the dialog and not the dialog itself. Title and text are copied while the box
            // exists.
            answerNextModal("OK", {}, [&](QWidget* box) {
                seen = {box->windowTitle(), state.dlgtext};
            });
        });
        form->Command5->press();
        return seen;
    }
    // The folder the dialog opens with, then Cancel.
    QString openingFolder() {
        QString folder;
        answerNextModal("Cancel - Don't Move", {},
                        [&](QWidget*) { folder = form6().Dir1->Path(); });
        form->Command5->press();
        return folder;
    }
};

// The moved song must vanish from the file list and from the queue in List1, and another song must
// start.
TEST_F(MoveTest, InRandomTheMovedSongLeavesListAndQueueAndTheNextPlays) {
    QTemporaryDir keep;
    writeSongs({"A.mid", "B.mid", "C.mid"}, 60000);
    showFolder();
    startPass(0);
    // The order of the pass is not fixed here, so the test asks which song is playing instead of
    // naming one.
    const QString moved = state.songname;
    const QByteArray original = bytes(path(moved));
    EXPECT_EQ(moveTo(keep.path()), path(moved));
    EXPECT_FALSE(QFileInfo::exists(path(moved)));
    EXPECT_EQ(bytes(keep.filePath(moved)), original);
    EXPECT_EQ(rowOf(moved), -1);
    EXPECT_FALSE(rows(*form->List1).contains(moved));
    EXPECT_FALSE(playing().isEmpty());
    EXPECT_NE(playing(), path(moved));
    EXPECT_EQ(state.movetodir, keep.path());
    EXPECT_FALSE(form6().Loaded());
    // The next Move starts where this one went.
    EXPECT_EQ(openingFolder(), keep.path());
}

// The byte E9 followed by a point is not valid UTF-8. The destination box shows the replacement
// mark U+FFFD for it, whose UTF-8 bytes are EF BF BD, while the file itself must arrive under its
// original bytes.
TEST_F(MoveTest, ANameThatIsNotUtf8ShowsMarksInTheDestinationAndMovesWithItsBytes) {
    QTemporaryDir keep;
    const QString latin = convert::nameFromBytes("Caf\xE9.mid");
    // Made by its bytes: a QString path would be written as UTF-8.
    ASSERT_EQ(::rename(QFile::encodeName(song(60000, "Plain.mid")).constData(),
                       convert::nameToBytes(path(latin)).constData()),
              0);
    showFolder();
    startPass(0);
    ASSERT_EQ(state.songname, latin);
    QString destination;
    answerNextModal("OK - Move It", {}, [&](QWidget*) {
        EXPECT_TRUE(form6().Dir1->setPath(keep.path()));
        // Read after the folder was set, because the destination is made of the chosen folder and
        // the song's name.
        destination = form6().Text1->text();
    });
    form->Command5->press();
    EXPECT_EQ(destination, keep.path() + QString::fromUtf8("/Caf\xEF\xBF\xBD.mid"));
    EXPECT_TRUE(fs::canOpenForReading(keep.filePath(latin)));
    EXPECT_FALSE(fs::canOpenForReading(path(latin)));
}

// A rename cannot cross file systems, so here the content has to be copied and the source removed.
// The bytes are compared to show that the copy is whole.
TEST_F(MoveTest, ToAnotherFileSystemInManualSelectTheSongStopsAndNothingPlays) {
    struct stat tmp {
    }, shm{};
    // Equal device numbers mean that both folders are on one file system, where this case cannot
    // arise, so the test is skipped.
    if (::stat(dir.path().toUtf8().constData(), &tmp) != 0 || ::stat("/dev/shm", &shm) != 0 ||
        tmp.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    QTemporaryDir other("/dev/shm/cantivo-move-XXXXXX");
    ASSERT_TRUE(other.isValid());
    showSongs({"A.mid", "B.mid"});
    // A marker text: it must still be there at the end, while Label2 is emptied when the song
    // stops.
    form->Label4->setCaption("kept");
    form->File1->setListIndex(rowOf("A.mid"));
    const QByteArray original = bytes(path("A.mid"));
    moveTo(other.path());
    EXPECT_FALSE(QFileInfo::exists(path("A.mid")));
    EXPECT_EQ(bytes(other.filePath("A.mid")), original);
    EXPECT_EQ(rows(*form->File1), QStringList{"B.mid"});
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(form->Label2->Caption(), "");
    EXPECT_EQ(form->Label4->Caption(), "kept");
}

TEST_F(MoveTest, AMoveOntoTheFileItselfIsRefusedAndTheNextMoveReadsTheSongAnew) {
    showSongs({"A.mid", "B.mid"});
    form->File1->setListIndex(rowOf("A.mid"));
    const QByteArray original = bytes(path("A.mid"));
    const testsupport::ModalSeen box = moveToAndAnswer(dir.path());
    EXPECT_EQ(box.title, "Error on Move");
    EXPECT_EQ(box.text, "Error on Move - Permission denied.  You may have tried to move the file "
                        "to its current directory.");
    EXPECT_EQ(bytes(path("A.mid")), original);
    // After the refusal the form is hidden but still loaded, and the folder is not remembered. The
    // second half of the test depends on this state.
    EXPECT_TRUE(form6().Loaded());
    EXPECT_FALSE(form6().isVisible());
    EXPECT_EQ(state.movetodir, "");

    // Another song is current now: the dialog, still loaded, moves that one.
    form->File1->setListIndex(rowOf("B.mid"));
    QString shown, destination;
    // Cancelled, so B.mid stays in place. Source and destination must both name B.mid and not the
    // A.mid of the refused move.
    answerNextModal("Cancel - Don't Move", {}, [&](QWidget*) {
        shown = form6().Label1->Caption();
        destination = form6().Text1->Text();
    });
    form->Command5->press();
    EXPECT_EQ(shown, path("B.mid"));
    EXPECT_EQ(destination, path("B.mid"));
}

// In mode 3 the song is given by its full path in songpath. After the move that path must point to
// the new place, and a message reports the success.
TEST_F(MoveTest, InCommandLineModeTheSongPlaysOnFromItsNewPlace) {
    QTemporaryDir keep;
    const QString song = this->song(60000, "Given.mid");
    state.playmode = 3;
    state.songpath = song;
    state.songname = song;
    play(song);
    const testsupport::ModalSeen box = moveToAndAnswer(keep.path());
    EXPECT_EQ(box.title, "Move Successful.");
    EXPECT_EQ(box.text, "File was moved to directory " + keep.path());
    EXPECT_EQ(state.songpath, keep.filePath("Given.mid"));
    EXPECT_TRUE(QFileInfo::exists(keep.filePath("Given.mid")));
    EXPECT_EQ(player().Mode(), mci::ModePlaying);

    // Without a path there is nothing to move: the button then shows this message in place of the
    // dialog.
    state.songpath.clear();
    QString nothing;
    answerNextModal("OK", {}, [&](QWidget*) { nothing = state.dlgtext; });
    form->Command5->press();
    EXPECT_EQ(nothing, "No file to move!");
}

} // namespace
