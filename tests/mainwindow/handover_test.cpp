// Songs handed over by a later copy: played from their folder in the normal modes, the newest
// only, queued for "Next" in command-line mode, and held back while a song switch runs.
#include "playbackfixture.h"

#include "msgbox/dlgbox.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/timer.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>

namespace {

using cantivo::state;
using testsupport::advance;
using testsupport::PlaybackTest;

// Reads the rows through ListCount and List, top to bottom, so an empty list gives an empty
// QStringList and a comparison also checks the order.
QStringList rows(const forms::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

// Hand-overs here are taken up at a tick of Timer5 and not inside handOver, so a test hands a path
// over and then advances the manual clock.
class HandOverTest : public PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        // The inbox as the normal start leaves it.
        form->Timer5->setInterval(1500);
        // The fixture builds the window without Load, so the test sets the interval and starts the
        // timer itself. Any wait longer than 1500 ms contains at least one tick.
        form->Timer5->setEnabled(true);
    }
    // A folder beside the one listed, with songs of its own.
    QString otherFolder(const QStringList& names, std::uint32_t ms = 60000) {
        // A subfolder of the temporary folder, so it is removed along with it. Its songs are
        // written by song() under a name relative to dir, which needs the folder to exist first.
        const QString folder = dir.filePath("other");
        // Also succeeds when the folder is already there, as in the second round of a test that
        // loops.
        QDir().mkpath(folder);
        for (const QString& name : names)
            song(ms, "other/" + name);
        return folder;
    }
    // Hands the path over as encoded file name bytes, not as a QString.
    void handOver(const QString& path) { form->receivehandover(QFile::encodeName(path)); }
    // Plays Aria.mid of the listed folder in Forward Alpha.
    void playFirstFolder(std::uint32_t ms = 60000) {
        writeSongs({"Aria.mid", "Bolero.mid"}, ms);
        // Set before the folder is shown, because filling the list is what starts the first song
        // in an automatic mode.
        state.playmode = 1;
        showFolder();
        // A failed ASSERT leaves only this helper, and the calling test still goes on.
        ASSERT_EQ(startedNames(), QStringList{"Aria.mid"});
    }
};

// The path is handed over as DIRGE.MID while the file was written as Dirge.mid. The caption and
// songpath keep the spelling handed over, and the list selects the row as it is spelled on disk.
// Without continuous play the started song leaves the queue, so two of three rows remain; with it
// all three stay.
TEST_F(HandOverTest, ASongOfAnotherFolderSwitchesTheListsPlaysAndQueuesTheRest) {
    for (const cantivo::int32 continuous : {0, 1}) {
        SCOPED_TRACE(continuous);
        state.continuous = continuous;
        playFirstFolder();
        const QString folder = otherFolder({"Carol.mid", "Dirge.mid", "Etude.mid"});
        handOver(folder + "/DIRGE.MID");
        // The count includes Aria.mid, so 2 means one more start. That start must come from the
        // hand-over, since Aria.mid lasts 60 seconds and the limit is 5.
        playUntilStarted(2, 5000);
        EXPECT_EQ(startedNames().last(), "DIRGE.MID");
        EXPECT_EQ(form->Dir1->Path(), folder);
        EXPECT_EQ(form->File1->List(form->File1->ListIndex()), "Dirge.mid");
        EXPECT_EQ(state.songpath, folder + "/DIRGE.MID");
        const QStringList rest = continuous == 1
                                     ? QStringList{"Carol.mid", "Dirge.mid", "Etude.mid"}
                                     : QStringList{"Carol.mid", "Etude.mid"};
        EXPECT_EQ(rows(*form->List1), rest);
        EXPECT_EQ(form->Label2->Caption(), "3");
        EXPECT_EQ(form->Label4->Caption(), continuous == 1 ? "Continuous" : "2");
        // Cleared before going back, because showing the first folder in an automatic mode can
        // itself start Aria.mid, and the next round expects that name exactly once.
        shown.clear();
        ASSERT_TRUE(form->Dir1->setPath(dir.path()));
    }
}

// One path names a file that exists but is no song, the other a file that does not exist, and each
// has its own message. In both cases the title and the player mode must still be those of
// Aria.mid.
TEST_F(HandOverTest, ASongThatCannotBePlayedGivesItsMessageAndTheSongPlaysOn) {
    playFirstFolder();
    const QString folder = otherFolder({"Carol.mid"});
    QFile text(folder + "/notes.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a song\n");
    text.close();
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {folder + "/notes.txt", "Unknown Error"},
        {folder + "/Missing.mid", "Error - File not found!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Puts the list back on the first folder, so that both cases start from the same listing
        // whatever the previous hand-over did to it.
        ASSERT_TRUE(form->Dir1->setPath(dir.path()));
        QString message, title;
        // Set up before the clock runs, because the modal box opens inside advance and would wait
        // there for an answer. The callback copies the texts for the checks that follow.
        testsupport::answerNextModal("OK", {}, [&](QWidget* box) {
            message = msgbox::dlgbox().Label1->Caption();
            title = box->windowTitle();
        });
        handOver(c.path);
        // Just over one 1500 ms interval, so the inbox ticks at least once.
        advance(1600);
        EXPECT_EQ(message, "\r\n" + c.message);
        EXPECT_EQ(title, "Error");
        EXPECT_EQ(form->windowTitle(), testsupport::Playing + "Aria.mid");
        EXPECT_EQ(player().Mode(), mci::ModePlaying);
    }
}

TEST_F(HandOverTest, OfTwoHandOversBeforeOneTickOnlyTheSecondPlays) {
    playFirstFolder();
    const QString folder = otherFolder({"Carol.mid", "Dirge.mid"});
    handOver(folder + "/Dirge.mid");
    handOver(folder + "/Carol.mid");
    playUntilStarted(2, 5000);
    // Leaves time for at least six more ticks, in which a Dirge.mid still held by the inbox would
    // start. The songs last 60 seconds, so none ends by itself meanwhile.
    advance(10000);
    EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Carol.mid"}));
}

TEST_F(HandOverTest, ASongHandedOverDuringThePauseBetweenSongsPlaysAtOnceAndThePauseEndsThere) {
    state.autodelay = 1;
    state.autodelaytime = 8;
    const QString folder = otherFolder({"Carol.mid"});
    qint64 pauseAt = -1;
    onCaption = [&](const QString& caption) {
        // Only the first pause counts; a later one would move pauseAt and hand the song over
        // again.
        if (caption != "Delaying 8 Second(s)..." || pauseAt >= 0)
            return;
        pauseAt = testsupport::clock().nowMs();
        // Scheduled on the clock, so the song arrives one second into the pause and not inside the
        // caption change that announces it.
        testsupport::clock().schedule(pauseAt + 1000, [&] { handOver(folder + "/Carol.mid"); });
    };
    // Only the songs of the first folder last 2 seconds. Carol.mid keeps the default 60 and is
    // still playing at the final checks.
    playFirstFolder(2000);
    playUntilStarted(2, 30000);
    // At the inbox's next tick, well within the pause.
    EXPECT_LT(starts().back().atMs, pauseAt + 3000);
    // Runs to 12 seconds after the pause began, past the 8 it would have lasted. If the old pause
    // still ran to its end, Bolero.mid would show up as a third start.
    advance(pauseAt + 12000 - testsupport::clock().nowMs());
    EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Carol.mid"}));
    EXPECT_EQ(player().Mode(), mci::ModePlaying);
    EXPECT_EQ(state.delaying, 0);
    EXPECT_TRUE(form->Command1->isEnabled());
}

// A reset cut short would play its song over the handed-over one: the song waits in the
// inbox until the song switch around the reset is over.
TEST_F(HandOverTest, ASongHandedOverDuringAResetWaitsForTheSongSwitch) {
    const QString folder = otherFolder({"Carol.mid"});
    bool tickedDuringReset = false;
    onCaption = [&](const QString& caption) {
        // Picks the reset between Aria.mid and Bolero.mid: before the first song no name is
        // recorded yet, and later there are more. The flag keeps a second reset from handing the
        // song over again.
        if (caption != "Resetting MCI Sequencer..." || tickedDuringReset ||
            startedNames() != QStringList{"Aria.mid"})
            return;
        tickedDuringReset = true;
        handOver(folder + "/Carol.mid");
        // Called directly to put a tick exactly inside the reset. The song must not start here,
        // which the next line checks.
        form->Timer5_Timer();
        EXPECT_EQ(startedNames(), QStringList{"Aria.mid"});
    };
    playFirstFolder(2000);
    // The switch under way finishes with Bolero.mid, and a later tick then starts Carol.mid, which
    // makes three starts.
    playUntilStarted(3, 10000);
    EXPECT_TRUE(tickedDuringReset);
    EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Bolero.mid", "Carol.mid"}));
}

// Replaces the fixture's window with one that is loaded with a song path. The caption recorder was
// connected to the first window, so starts() and startedNames() see nothing here, and the tests
// read songname and the window title instead.
class CommandLineQueueTest : public PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        writeSongs({"First.mid", "Second.mid", "Third.mid", "Fourth.mid"}, 60000);
        // The old window goes before the shared state is replaced, and the new one then loads from
        // default values and not from those the fixture set.
        form.reset();
        cantivo::state = cantivo::SharedState{};
        makeForm(true, dir.filePath("First.mid"));
        ASSERT_EQ(state.playmode, 3);
    }
    // Advances the inbox timer by whole ticks.
    void ticks(int n) { advance(1000 * n + 50); }
};

TEST_F(CommandLineQueueTest, HandOversQueueUpAndNextPlaysTheOldestSkippingAFileGoneMeanwhile) {
    for (const char* name : {"Second.mid", "Third.mid", "Fourth.mid"})
        form->receivehandover(QFile::encodeName(dir.filePath(name)));
    // One tick queues every song waiting; the next one enables Next.
    ticks(1);
    EXPECT_EQ(rows(*form->List2),
              (QStringList{dir.filePath("Second.mid"), dir.filePath("Third.mid"),
                           dir.filePath("Fourth.mid")}));
    // The tick that fills the queue leaves the button as it was.
    EXPECT_FALSE(form->Command19->Enabled());
    ticks(1);
    EXPECT_TRUE(form->Command19->Enabled());
    EXPECT_EQ(state.songname, dir.filePath("First.mid"));

    // The row stays in List2 although its file is gone, so a single press has to drop it and go on
    // to Third.mid.
    ASSERT_TRUE(QFile::remove(dir.filePath("Second.mid")));
    form->Command19->press();
    EXPECT_EQ(state.songname, dir.filePath("Third.mid"));
    EXPECT_EQ(form->windowTitle(), testsupport::Playing + dir.filePath("Third.mid"));
    EXPECT_EQ(rows(*form->List2), QStringList{dir.filePath("Fourth.mid")});

    form->Command19->press();
    EXPECT_EQ(state.songname, dir.filePath("Fourth.mid"));
    // The last row was taken by the press, and the tick that finds the queue empty disables the
    // button.
    ticks(1);
    EXPECT_FALSE(form->Command19->Enabled());
}

TEST_F(CommandLineQueueTest, SongsHandedOverWhileTheCopyStartsAreAllQueuedInOrder) {
    // The link is served from the load's early steps, before command-line mode is set up.
    form.reset();
    // SetUp has already loaded a window, so its state is cleared for a second start from the
    // beginning.
    cantivo::state = cantivo::SharedState{};
    // Built without Load, so that the paths arrive before the play mode is set. The load that
    // follows must not lose them.
    makeForm(false, dir.filePath("First.mid"));
    for (const char* name : {"Second.mid", "Third.mid", "Fourth.mid"})
        form->receivehandover(QFile::encodeName(dir.filePath(name)));
    form->Load();
    ASSERT_EQ(state.playmode, 3);
    ticks(1);
    EXPECT_EQ(rows(*form->List2),
              (QStringList{dir.filePath("Second.mid"), dir.filePath("Third.mid"),
                           dir.filePath("Fourth.mid")}));
    EXPECT_EQ(state.songname, dir.filePath("First.mid"));
}

} // namespace
