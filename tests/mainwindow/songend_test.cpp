// What happens at the end of a song and between songs: the Preview cut-off, the pause between
// songs, the repeat, the reload in Manual Select and a song file that went missing.
#include "playbackfixture.h"

#include "core/controlgroup.h"
#include "core/playback.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

namespace {

using cantivo::state;
using testsupport::clock;
using testsupport::PlaybackTest;

// The time the song that started at startMs was stopped: the next caption after its start.
qint64 stoppedAfter(const std::vector<testsupport::Shown>& shown, qint64 startMs,
                    const QString& title) {
    // Stopping one short of the end leaves the newest caption out, because a song that is still
    // playing has no later caption to measure against and so yields -1. The condition also holds
    // for an empty list, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i].atMs == startMs && shown[i].caption == title)
            return shown[i + 1].atMs - startMs;
    }
    return -1;
}

// Two preview lengths show both sides of the rule. With 5 the cut is expected from 6000 ms, once
// more than five whole seconds have played. With 90 it is expected from 60000 ms rather than
// 91000, so the length is held to one minute. The 70-second song is long enough that its own end
// cannot be taken for the cut.
TEST_F(PlaybackTest, PreviewCutsEachSongOnceMoreWholeSecondsThanThePreviewTimeHavePlayed) {
    const struct {
        cantivo::int32 previewtime;
        std::uint32_t songMs;
        qint64 cutFromMs; // the first status report at or after this cuts
    } cases[] = {{5, 10000, 6000}, {90, 70000, 60000}};
    listFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previewtime);
        writeSongs({"Aria.mid", "Bolero.mid"}, c.songMs);
        state.previewtime = c.previewtime;
        startPass(-1);
        playUntilStarted(3);
        const auto started = starts();
        // Three starts give two finished songs. The third has only just begun, so the loop leaves
        // it out.
        for (size_t i = 0; i + 1 < started.size(); ++i) {
            const qint64 played =
                stoppedAfter(shown, started[i].atMs, testsupport::Playing + started[i].caption);
            EXPECT_GE(played, c.cutFromMs) << started[i].caption.toStdString();
            // The upper bound allows for the gap between two status reports: a cut from 6000 ms
            // may come as late as 6499 ms.
            EXPECT_LT(played, c.cutFromMs + 500) << started[i].caption.toStdString();
        }
    }
}

TEST_F(PlaybackTest, PreviewLeavesASongAloneThatTheUserPaused) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 10000);
    state.playmode = -1;
    showFolder();
    ASSERT_EQ(startedNames(), QStringList{"Aria.mid"});
    bool cancel = false;
    testsupport::advance(2000);
    form->MMControl1->PauseClick(cancel);
    EXPECT_EQ(form->Caption(), "Cantivo - Paused");
    testsupport::advance(1000);
    form->MMControl1->PauseClick(cancel);
    ASSERT_EQ(form->Caption(), "Cantivo - Playing Aria.mid");
    // The time is taken after the paused second, so that the second in which nothing played does
    // not count towards the rest of the song.
    const qint64 resumedAt = clock().nowMs();
    // Counting here, after the resume, means that resumed + 1 waits for the next song whether or
    // not the resume itself was entered as a start.
    const size_t resumed = starts().size();
    playUntilStarted(resumed + 1);
    // Resumed with 8 of its 10 seconds to go, it plays to its end.
    EXPECT_EQ(starts().back().caption, "Bolero.mid");
    // 2000 of the 10000 ms were played before the pause, which leaves 8000.
    EXPECT_GE(starts().back().atMs - resumedAt, 8000);
}

// The caption shows the delay as it was set, while the wait itself is held between 0 and 60000 ms.
// So 90 is announced as 90 seconds but lasts 60, and -5 is announced as well but takes no time.
TEST_F(PlaybackTest, ThePauseBetweenSongsLastsTheDelayTimeUpToOneMinute) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 1000);
    listFolder();
    state.autodelay = 1;
    const struct {
        double autodelaytime;
        const char* caption;
        qint64 lastsMs;
    } cases[] = {
        {2.5, "Delaying 2.5 Second(s)...", 2500},
        {90, "Delaying 90 Second(s)...", 60000},
        {-5, "Delaying -5 Second(s)...", 0}, // ends at once instead of never
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        state.autodelaytime = c.autodelaytime;
        startPass(1);
        playUntilStarted(2, 120000);
        EXPECT_EQ(shownForMs(c.caption), c.lastsMs);
        EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Bolero.mid"}));
    }
}

// The pause runs while playUntilStarted drives the clock, so the test looks at the controls and
// presses the button from a callback scheduled on that same clock. By the time the call returns,
// the controls are on again and nothing of the pause is left to see.
TEST_F(PlaybackTest, CancelDlyEndsThePauseAtOnceAndTheControlsStayOffUntilThen) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 1000);
    state.playmode = 1;
    state.autodelay = 1;
    state.autodelaytime = 30;
    const QString delaying = "Delaying 30 Second(s)...";
    // The flags begin as true, so the checks for disabled controls fail if the callback never ran.
    struct {
        QString command6;
        bool listOn = true, findOn = true, resetOn = true, nextOn = true;
    } during;
    // This has to be in place before showFolder, which starts the playing. It refers to locals of
    // this test and must not be called after the test returns.
    onCaption = [&](const QString& caption) {
        if (caption != delaying)
            return;
        // Pressing 1000 ms into a pause of 30000 makes the shortened length measurable: the
        // caption must have stood for exactly 1000 ms.
        clock().schedule(clock().nowMs() + 1000, [&] {
            // enablecontrols as the find box calls it changes nothing now.
            cantivo::enablecontrols(0);
            // The values follow the order of the struct's members, and they are read before the
            // press because the press ends the pause.
            during = {form->Command6->Caption(), form->File1->isEnabled(), form->text2->isEnabled(),
                      form->SSCommand1->isEnabled(), form->Command9->isEnabled()};
            // The same button reads "Cancel Dly" during the pause and "Reset List" after it, so
            // the press has to fall inside the pause to cancel it.
            form->Command6->press();
        });
    };
    showFolder();
    playUntilStarted(2);
    EXPECT_EQ(during.command6, "Cancel Dly");
    EXPECT_FALSE(during.listOn);
    EXPECT_FALSE(during.findOn);
    EXPECT_FALSE(during.resetOn);
    EXPECT_FALSE(during.nextOn);
    EXPECT_EQ(shownForMs(delaying), 1000);
    EXPECT_EQ(form->Command6->Caption(), "Reset List");
    EXPECT_EQ(state.delaying, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{form->File1, form->text2, form->SSCommand1,
                                                      form->Command9, form->Command1})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
}

TEST_F(PlaybackTest, AutoRepeatPlaysTheSameSongAgainWithoutResetOrRecentEntry) {
    writeSongs({"Aria.mid", "Bolero.mid", "Canon.mid"}, 1000);
    state.playmode = 0;
    state.autorepeat = 1;
    showFolder();
    ASSERT_EQ(starts().size(), 1u);
    // The test does not assume which of the three songs comes first; it takes the one that started
    // and expects that one again.
    const QString first = startedNames().front();
    const QStringList entries = recentSongs();
    // Clearing the captions drops those of the first start, so the three starts and the missing
    // reset message below concern the repeats alone.
    shown.clear();
    playUntilStarted(3);
    EXPECT_EQ(startedNames(), (QStringList{first, first, first}));
    EXPECT_FALSE(wasShown("Resetting MCI Sequencer..."));
    EXPECT_EQ(recentSongs(), entries);
}

TEST_F(PlaybackTest, ManualSelectReloadsTheSongPausedAtItsStart) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 1000);
    state.playmode = 2;
    showFolder();
    form->File1->setListIndex(1);
    ASSERT_EQ(startedNames(), QStringList{"Bolero.mid"});
    // The song lasts 1000 ms; the other 500 leave time for its end to be noticed and the reload to
    // finish.
    testsupport::advance(1500);
    mci::MMControl& player = *form->MMControl1;
    EXPECT_EQ(form->Caption(), "Cantivo");
    // Stopped at position 0 means that the song is open again and ready, unlike ModeNotOpen, which
    // is what a failed reload leaves.
    EXPECT_EQ(player.Mode(), mci::ModeStopped);
    EXPECT_EQ(player.Position(), 0);
    EXPECT_EQ(form->Label6->Caption(), "");
    // 00:00
    EXPECT_EQ(
        (std::vector<int>{state.ledtens, state.ledones, state.ledtenths, state.ledhundredths}),
        (std::vector<int>{0, 0, 0, 0}));
    // The reload's "Pause" is no song end: nothing more happens.
    testsupport::advance(5000);
    EXPECT_EQ(startedNames(), QStringList{"Bolero.mid"});
    EXPECT_EQ(form->Caption(), "Cantivo");
    // Play starts it from its beginning.
    bool cancel = false;
    player.PlayClick(cancel);
    EXPECT_EQ(form->Caption(), "Cantivo - Playing Bolero.mid");
    EXPECT_EQ(form->Label6->Caption(), "00:01");
    // A position near 0 shows that Play did not carry on from the old end at 1000 ms.
    EXPECT_LT(player.Position(), 100);
}

// The end of a song and the Stop button both lead to a reload of the file. Deleting the file while
// it plays makes that reload fail, after which the player must be closed and the current song
// forgotten.
TEST_F(PlaybackTest, ASongFileThatWentMissingIsReportedAndForgotten) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 1000);
    state.playmode = 2;
    showFolder();
    const struct {
        const char* when;
        std::function<void()> act;
    } cases[] = {
        {"at its end", [] { testsupport::advance(1500); }},
        {"on Stop",
         [this] {
             bool cancel = false;
             form->MMControl1->StopClick(cancel);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // The case before removed the file, so each pass writes it anew.
        song(1000, "Aria.mid");
        // Leaving the row first makes the next call a real change of selection, even when row 0 is
        // still selected from the case before.
        form->File1->setListIndex(-1);
        form->File1->setListIndex(0);
        ASSERT_EQ(form->Caption(), "Cantivo - Playing Aria.mid");
        ASSERT_TRUE(QFile::remove(dir.filePath("Aria.mid")));
        QString message;
        // The answer is arranged before the act because the box opens inside it and waits. The
        // message is read while the box is still up.
        testsupport::answerNextModal("OK", {}, [&](QWidget*) { message = state.dlgtext; });
        c.act();
        EXPECT_EQ(message, "File was apparently deleted or moved.");
        EXPECT_EQ(state.songname, "");
        EXPECT_EQ(state.songpath, "");
        EXPECT_EQ(form->MMControl1->Mode(), mci::ModeNotOpen);
        EXPECT_EQ(form->Caption(), "Cantivo");
    }
}

} // namespace
