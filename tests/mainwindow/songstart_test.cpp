// Song start, the player's own buttons and the "Reset" button on real songs.
#include "playbackfixture.h"

#include "core/playback.h"
#include "core/songlength.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "platform/forms/timer.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QAbstractButton>
#include <QFile>

#include <cstdio>

namespace {

using cantivo::state;
using testsupport::clock;
using testsupport::PlaybackTest;

TEST(SongLength, WholeSecondsAsMinutesAndSecondsBelowOneHour) {
    // The limit is set by hand because this plain TEST makes no main window, whose start-up would
    // otherwise put 3600000 there.
    state.onehour = 3600000;
    // Milliseconds are dropped, not rounded: 187900 is 187 whole seconds, so "03:07", and 59999
    // stays "00:59". The limit itself already counts as long: 3599999 gives "59:59", 3600000 gives
    // "1+ Hr.".
    const struct {
        cantivo::int32 ms;
        const char* text;
    } cases[] = {{0, "00:00"},       {187900, "03:07"},   {59999, "00:59"},
                 {3599999, "59:59"}, {3600000, "1+ Hr."}, {7200000, "1+ Hr."}};
    for (const auto& c : cases)
        EXPECT_EQ(cantivo::lengthtext(c.ms), c.text) << c.ms;
}

TEST_F(PlaybackTest, TheLengthLabelShowsTheSongsLength) {
    const struct {
        const char* name;
        std::uint32_t ms;
        const char* length;
    } cases[] = {{"Minutes.mid", 187900, "03:07"}, {"Hour.mid", 3600000, "1+ Hr."}};
    // Both files must exist before the folder is listed, or the search by name below finds no row
    // to select.
    for (const auto& c : cases)
        song(c.ms, c.name);
    listFolder();
    for (const auto& c : cases) {
        // Rows are looked up by name, so the test does not depend on the order in which the list
        // shows the files. Selecting the row is what starts the song.
        for (int row = 0; row < form->File1->ListCount(); ++row) {
            if (form->File1->List(row) == c.name)
                form->File1->setListIndex(row);
        }
        ASSERT_EQ(form->Caption(), testsupport::Playing + c.name);
        EXPECT_EQ(form->Label6->Caption(), c.length) << c.name;
    }
}

TEST_F(PlaybackTest, ResetPlaysTheResetFileAndResumesWhereTheSongWas) {
    song(200000, "Long.mid");
    listFolder();
    // The button has to work whether or not automatic resets are on, and must leave that setting
    // as it found it.
    for (const cantivo::int32 autoreset : {1, 0}) {
        SCOPED_TRACE(autoreset);
        state.autoreset = autoreset;
        // In the second pass row 0 is already the current row. Deselecting first makes the next
        // line a real change of selection, and so a new start.
        form->File1->setListIndex(-1);
        form->File1->setListIndex(0);
        // The advance is reckoned from the song's start, not from now, so time that has already
        // passed is not counted twice. If the clock stood 5 ms after the start, it would move by
        // 83395 ms.
        const qint64 started = starts().back().atMs;
        testsupport::advance(started + 83400 - clock().nowMs());
        ASSERT_EQ(form->MMControl1->Position(), 83400);
        // Drops the captions of the song's own start, so that the first one left is the reset's.
        shown.clear();
        const qint64 pressed = clock().nowMs();
        form->SSCommand1->press();
        EXPECT_GT(clock().nowMs(), pressed); // the reset file took its time
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.front().caption, "Resetting MCI Sequencer...");
        EXPECT_EQ(shown.back().caption, "Cantivo - Playing Long.mid");
        EXPECT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
        EXPECT_NEAR(form->MMControl1->Position(), 83400, 2);
        // A resume position left at 83400 would carry over to the next song started, so it must be
        // used up by the resumed start.
        EXPECT_EQ(state.resumepos, 0);
        EXPECT_EQ(state.autoreset, autoreset);
        EXPECT_EQ(state.busy, 0);
    }
}

// A "Next" or a song click while a reset runs would start a song that the reset's closing
// "Close" or its resumed song undoes: it is refused, and the reset ends as without it.
TEST_F(PlaybackTest, ASongSwitchAskedForWhileAResetRunsIsRefused) {
    // In the list Aria is row 0 and Big row 1, which the cases and clickAria rely on. Aria lasts
    // one second so that a case can run past its end; Big, at 200 seconds, cannot end by itself
    // during a case.
    writeSongs({"Aria.mid", "Canon.mid"}, 1000);
    song(200000, "Big.mid");
    const auto next = [this] { form->Command9->press(); };
    const auto clickAria = [this] { form->File1->setListIndex(0); };
    const auto resetButton = [this] { form->SSCommand1->press(); };
    const auto stopButton = [this] {
        form->MMControl1->findChild<QAbstractButton*>("Stop")->click();
    };
    const QString resetting = "Resetting MCI Sequencer...";
    const struct {
        const char* name;
        cantivo::int32 playmode;
        int row;
        QString song;
        std::function<void()> reset;
        // The switch is asked for while the reset file plays, or at the reset's last yield
        // (the first that follows the caption `at`).
        std::function<void()> ask;
        QString at;
        // The player's mode once the reset is over. Only the Reset button's case expects it
        // playing, as that reset resumes the song; Stop and the end of a song in Manual Select
        // leave it reloaded but stopped.
        std::int32_t mode;
        // The songs started from the reset on. A resumed song counts as a start, hence "Big.mid"
        // for the Reset button, while a reload that stays stopped adds nothing.
        QStringList started;
    } cases[] = {
        {"Next during the Reset button's reset",
         1,
         1,
         "Big.mid",
         resetButton,
         next,
         resetting,
         mci::ModePlaying,
         {"Big.mid"}},
        {"Next during the Stop button's reset",
         1,
         1,
         "Big.mid",
         stopButton,
         next,
         resetting,
         mci::ModeStopped,
         {}},
        {"a song click as the Stop button's reload ends",
         1,
         1,
         "Big.mid",
         stopButton,
         clickAria,
         "Cantivo",
         mci::ModeStopped,
         {}},
        {"Next during the reload at a song's end in Manual Select",
         2,
         0,
         "Aria.mid",
         [] { testsupport::advance(1500); },
         next,
         resetting,
         mci::ModeStopped,
         {}},
    };
    showFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startPass(c.playmode);
        form->File1->setListIndex(-1);
        form->File1->setListIndex(c.row);
        ASSERT_EQ(form->Caption(), testsupport::Playing + c.song);
        // Lets the song get under way, so that the reset interrupts a running one. For Aria this
        // leaves 700 ms, which the 1500 ms of its case outlast.
        testsupport::advance(300);
        bool resetSeen = false, asked = false;
        // Waits for the reset's own caption before it looks for `at`. Without resetSeen, a
        // "Cantivo" caption shown before the reset would trigger the click too early, when no
        // reset is there to refuse it.
        onCaption = [&](const QString& caption) {
            resetSeen = resetSeen || caption == resetting;
            if (!resetSeen || asked || caption != c.at)
                return;
            asked = true;
            // Neither branch calls the switch from inside the caption change. One puts it on the
            // test clock, due at once, so it runs as the reset file plays; the other queues it in
            // Qt's event loop, so it runs when the reload next lets events through.
            if (c.at == resetting)
                clock().schedule(clock().nowMs(), c.ask);
            else
                QMetaObject::invokeMethod(qApp, c.ask, Qt::QueuedConnection);
        };
        // The song's own start is over by now and must not count: the Stop cases expect an empty
        // list of started songs.
        shown.clear();
        c.reset();
        testsupport::advance(1000);
        // The callback holds references to resetSeen, asked and the case, which end with this
        // round of the loop, so it must be gone before any later caption change.
        onCaption = {};
        // Without this check a case in which the switch was never asked for would pass the checks
        // below and prove nothing.
        ASSERT_TRUE(asked) << "no reset ran";
        EXPECT_EQ(startedNames(), c.started);
        EXPECT_EQ(form->MMControl1->Mode(), c.mode);
        EXPECT_EQ(state.songname, c.song);
        cantivo::stopsong();
    }
}

TEST_F(PlaybackTest, ResetWithNoSongSelectedLeavesThePlayerStopped) {
    song(1000, "Aria.mid");
    listFolder();
    // The reset file plays even with no song selected. Afterwards there is nothing to reload, so
    // the player ends with no file open.
    form->SSCommand1->press();
    EXPECT_TRUE(wasShown("Resetting MCI Sequencer..."));
    EXPECT_EQ(form->Caption(), "Cantivo");
    EXPECT_EQ(form->MMControl1->Mode(), mci::ModeNotOpen);
}

TEST_F(PlaybackTest, AFailedResumedStartLetsTheNextSongStartFromItsBeginning) {
    const QString broken = dir.filePath("Broken.mid");
    // A MIDI file has to begin with "MThd", so these eight bytes make a file that exists but
    // cannot be opened as a song.
    ASSERT_TRUE(smf::saveBytes(broken, {'n', 'o', 't', ' ', 'M', 'I', 'D', 'I'}));
    state.songname = "Broken.mid";
    state.songpath = broken;
    state.resumepos = 5000;
    QString message;
    // The answer is arranged before playsong(), which shows the message box and does not go on
    // until it is closed. The text is read while the box is up.
    testsupport::answerNextModal("OK", {}, [&](QWidget*) { message = state.dlgtext; });
    cantivo::playsong();
    EXPECT_EQ(message,
              "Error - MCI Device may be in use or file may be corrupt or have been deleted.");
    EXPECT_EQ(form->Caption(), "Cantivo");
    // If the 5000 survived the failed start, the next song would begin five seconds in.
    EXPECT_EQ(state.resumepos, 0);
}

// A Latin-1 name (not UTF-8) lists with a replacement mark and plays by its own bytes.
TEST_F(PlaybackTest, ASongWhoseNameIsNotUtf8ShowsAMarkAndPlays) {
    song(1000, "latin.mid");
    const QByteArray folder = QFile::encodeName(dir.path());
    // The rename works on raw bytes because a QString could not carry this name: E9 followed by a
    // dot is not valid UTF-8. The folder is encoded the same way, so both parts are plain bytes.
    ASSERT_EQ(std::rename(folder + "/latin.mid", folder + "/caf\xE9.mid"), 0);
    listFolder();
    ASSERT_EQ(form->File1->ListCount(), 1);
    EXPECT_EQ(form->File1->model()->index(0, 0).data().toString(),
              QString::fromUtf8("Caf\xEF\xBF\xBD.mid"));
    // The text shown, with its replacement mark, matches no file on disk. That the song plays
    // proves that the row leads back to the real bytes of the name.
    form->File1->setListIndex(0);
    EXPECT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Cantivo - Playing Caf\xEF\xBF\xBD.mid"));
}

TEST_F(PlaybackTest, ASongOfAnotherKindPlaysNothingAndSaysNothing) {
    // The contents are a proper song, so only the ending of the name can keep it from playing.
    song(1000, "Notes.txt");
    state.songname = "Notes.txt";
    state.songpath = dir.filePath("Notes.txt");
    cantivo::playsong();
    EXPECT_EQ(form->MMControl1->Mode(), mci::ModeNotOpen);
    EXPECT_TRUE(shown.empty());
}

TEST_F(PlaybackTest, PauseAndPlayButtonsPauseAndResumeTheSong) {
    song(10000, "Aria.mid");
    listFolder();
    form->File1->setListIndex(0);
    testsupport::advance(2000);
    mci::MMControl& player = *form->MMControl1;
    bool cancel = false;
    player.PauseClick(cancel);
    // The handler has paused the player itself, as the next check shows, and reports that through
    // cancel. StopClick, in a later test, leaves cancel false.
    EXPECT_TRUE(cancel);
    EXPECT_EQ(player.Mode(), mci::ModePaused);
    EXPECT_EQ(form->Caption(), "Cantivo - Paused");
    EXPECT_EQ(state.userpaused, 1);
    EXPECT_EQ(state.blinkmode, 1);
    EXPECT_TRUE(form->Timer3->Enabled());
    const cantivo::int32 pausedAt = player.Position();
    testsupport::advance(1000);
    EXPECT_EQ(player.Position(), pausedAt);
    // Pause again resumes, as Play does.
    player.PauseClick(cancel);
    EXPECT_EQ(player.Mode(), mci::ModePlaying);
    EXPECT_EQ(form->Caption(), "Cantivo - Playing Aria.mid");
    // The flag stays 1 after the resume, so it does not tell whether the song is paused at this
    // moment; the player's Mode does.
    EXPECT_EQ(state.userpaused, 1);
    EXPECT_FALSE(form->Timer3->Enabled());
    player.PauseClick(cancel);
    player.PlayClick(cancel);
    EXPECT_EQ(player.Mode(), mci::ModePlaying);
    EXPECT_EQ(form->Caption(), "Cantivo - Playing Aria.mid");
    EXPECT_EQ(form->Label6->Caption(), "00:10");
    // Resumed by Play, the song still reports its end: Manual Select reloads it.
    testsupport::advance(10000);
    EXPECT_EQ(form->Caption(), "Cantivo");
    EXPECT_EQ(player.Mode(), mci::ModeStopped);
}

TEST_F(PlaybackTest, PauseOrPlayWithNothingOpenSaysSoInsteadOfPlaying) {
    const struct {
        const char* button;
        // A pointer to the member that holds the handler, so that one loop body can fire either
        // button's event on the same control.
        std::function<void(bool&)> mci::MMControl::*event;
    } cases[] = {{"Pause", &mci::MMControl::PauseClick}, {"Play", &mci::MMControl::PlayClick}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QString message;
        testsupport::answerNextModal("OK", {}, [&](QWidget*) { message = state.dlgtext; });
        bool cancel = false;
        (form->MMControl1->*c.event)(cancel);
        EXPECT_EQ(message, "Error - MCI Device may be in use.");
        EXPECT_FALSE(form->Caption().startsWith(testsupport::Playing));
    }
}

TEST_F(PlaybackTest, StopReloadsTheSongStoppedAtItsStart) {
    song(10000, "Aria.mid");
    listFolder();
    form->File1->setListIndex(0);
    testsupport::advance(3000);
    bool cancel = false;
    form->MMControl1->StopClick(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(form->Caption(), "Cantivo");
    EXPECT_EQ(form->MMControl1->Mode(), mci::ModeStopped);
    EXPECT_EQ(form->MMControl1->Position(), 0);
    EXPECT_EQ(state.blinkmode, 2);
    EXPECT_TRUE(form->Timer3->Enabled());
    EXPECT_TRUE(form->MMControl1->isEnabled());
    // Nothing more happens until Play.
    testsupport::advance(12000);
    // Twelve seconds is longer than the whole song, so had it been running, it would have played
    // and ended by now.
    EXPECT_EQ(form->Caption(), "Cantivo");
}

} // namespace
