// The tray menu's commands and the state of its items as the player changes it.
#include "trayfixture.h"

#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/slider.h"
#include "platform/forms/timer.h"
#include "platform/midiout/midiout.h"
#include "support/modalanswer.h"

using cantivo::state;
using testsupport::advance;

namespace {

// Works the tray items by choosing them and the main window by calling the player's click
// handlers, so that each side's effect on the other can be checked.
class TrayCommandTest : public testsupport::TrayTest {
protected:
    // Captions and states of the Pause and Stop items, as "Pause+" (enabled) or "Play-".
    static QString pauseAndStop() {
        const auto show = [](const QAction* a) { return a->text() + (a->isEnabled() ? "+" : "-"); };
        return show(items().mnuPause) + " " + show(items().mnuStop);
    }
    void pressPause() {
        // The handler takes its argument by reference, so a variable is needed even though the
        // result is not read.
        bool cancel = false;
        player().PauseClick(cancel);
    }
};

TEST_F(TrayCommandTest, AResumedOrRestartedSongStillEndsIntoTheNextSong) {
    // Each row interrupts a song and sets it going again in another way. Afterwards the song must
    // still be followed by the next one when it reaches its end.
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"the main window's Pause, then the tray's Play",
         [this] {
             pressPause();
             // A pause made in the main window has to rename the tray item as well. A failed
             // assertion here leaves only the lambda, and the mode check after the call still
             // runs.
             ASSERT_EQ(items().mnuPause->text(), "Play");
             choose(items().mnuPause);
         }},
        {"the tray's Pause, then its Play",
         [this] {
             choose(items().mnuPause);
             choose(items().mnuPause);
         }},
        {"the tray's Stop, then its Play",
         [this] {
             choose(items().mnuStop);
             ASSERT_EQ(items().mnuStop->text(), "Play");
             choose(items().mnuStop);
         }},
    };
    writeSongs({"Aria.mid", "Bolero.mid"}, 1000);
    for (const auto& c : cases) {
        state.playmode = 1;
        // Only the first row finds the file list empty and has to load the folder. Later rows
        // start a new pass over the songs already listed.
        if (form->File1->ListCount() == 0)
            showFolder();
        else
            startPass(1);
        ASSERT_EQ(startedNames().back(), "Aria.mid") << c.what;
        shown.clear();
        advance(300);
        c.act();
        ASSERT_EQ(player().Mode(), mci::ModePlaying) << c.what;
        // Cleared again after the action, so that a start caused by the action itself is not
        // counted and the next name must be that of the following song.
        shown.clear();
        playUntilStarted(1, 5000);
        EXPECT_EQ(startedNames(), QStringList{"Bolero.mid"}) << c.what;
    }
}

TEST_F(TrayCommandTest, PauseTwicePausesThenResumesFromTheSamePlace) {
    song(60000, "Aria.mid");
    listFolder();
    // With no song open the item must do nothing, not even open one.
    choose(items().mnuPause);
    EXPECT_EQ(player().Mode(), mci::ModeNotOpen) << "Pause while nothing plays";
    // In manual select, selecting a row starts its song.
    form->File1->setListIndex(0);
    advance(2000);
    choose(items().mnuPause);
    EXPECT_EQ(player().Mode(), mci::ModePaused);
    EXPECT_EQ(state.userpaused, 1);
    EXPECT_EQ(pauseAndStop(), "Play+ Stop-");
    EXPECT_EQ(form->Caption(), "Cantivo - Playing Aria.mid"); // the caption stays
    // The clock moves on 3000 ms during the pause. The position after resuming may differ from
    // this one by at most 100, so the paused time must not count as played.
    const auto at = player().Position();
    advance(3000);
    choose(items().mnuPause);
    EXPECT_EQ(player().Mode(), mci::ModePlaying);
    EXPECT_EQ(pauseAndStop(), "Pause+ Stop+");
    EXPECT_NEAR(player().Position(), at, 100);
    // The flag stays at 1 after resuming; it does not tell whether the song is paused now.
    EXPECT_EQ(state.userpaused, 1);
}

TEST_F(TrayCommandTest, StopLeavesTheSongAtItsStartAndPlayStartsItAgain) {
    // 187000 ms are 3 minutes and 7 seconds, shown as 03:07. A song of an hour shows fixed text
    // instead of a time. The rows follow the sorted names, where Song187s comes before Song1h.
    const struct {
        int row;
        const char* name;
        const char* length;
    } cases[] = {{0, "Song187s.mid", "03:07"}, {1, "Song1h.mid", "1+ Hr."}};
    song(187000, "Song187s.mid");
    song(3600000, "Song1h.mid");
    listFolder();
    for (const auto& c : cases) {
        form->File1->setListIndex(c.row);
        ASSERT_EQ(state.songname, c.name);
        advance(5000);
        choose(items().mnuStop);
        EXPECT_EQ(player().Mode(), mci::ModeStopped) << c.length;
        // Stop rewinds and empties the caption and the length label, but keeps the song. That is
        // why the Stop item can turn into Play while Pause is disabled.
        EXPECT_EQ(player().Position(), 0) << c.length;
        EXPECT_EQ(form->Caption(), "Cantivo") << c.length;
        EXPECT_EQ(form->Label6->Caption(), "") << c.length;
        EXPECT_EQ(pauseAndStop(), "Pause- Play+") << c.length;
        choose(items().mnuStop);
        EXPECT_EQ(player().Mode(), mci::ModePlaying) << c.length;
        EXPECT_LT(player().Position(), 100) << c.length;
        EXPECT_EQ(form->Caption(), QString("Cantivo - Playing ") + c.name) << c.length;
        // The length label was emptied by the stop, so starting again has to fill it once more.
        EXPECT_EQ(form->Label6->Caption(), c.length);
        EXPECT_EQ(pauseAndStop(), "Pause+ Stop+") << c.length;
    }
}

TEST_F(TrayCommandTest, VolumeItemsMoveBothSlidersBy20WithinTheRange) {
    // Lower slider values are louder: raising takes 20 off and lowering adds 20, held within 0 to
    // 100, so 10 becomes 0 and 90 becomes 100. In both locked rows the two sliders end at the
    // right one's result: 30 and 50 raised give 50 - 20 = 30 for both, not 30 - 20 = 10.
    const struct {
        int left, right, lock;
        bool raise;
        int newLeft, newRight;
    } cases[] = {
        {10, 10, 0, true, 0, 0},   {0, 0, 0, true, 0, 0},     {90, 90, 0, false, 100, 100},
        {30, 50, 1, true, 30, 30}, {30, 50, 0, true, 10, 30}, {40, 95, 1, false, 100, 100},
        {55, 5, 0, false, 75, 25},
    };
    for (const auto& c : cases) {
        // The start levels are sent with the lock off, so that left and right may differ. The
        // sliders are set again once the lock has its value for the row, so that each row begins
        // at its own levels.
        form->Check1->setValue(0);
        form->Slider2->setValue(c.left);
        form->Slider3->setValue(c.right);
        form->setvolume();
        form->Check1->setValue(c.lock);
        form->Slider2->setValue(c.left);
        form->Slider3->setValue(c.right);
        // The timer has to be running before the choice: the test checks that the choice leaves it
        // on and that its later ticks do not pull the sliders back.
        form->Timer6->setEnabled(true);
        choose(c.raise ? tray().VolUp : tray().VolDown);
        EXPECT_EQ(form->Slider2->Value(), c.newLeft) << c.left << " " << c.right;
        EXPECT_EQ(form->Slider3->Value(), c.newRight) << c.left << " " << c.right;
        EXPECT_TRUE(form->Timer6->Enabled());
        // The device took the new levels: the follower leaves the sliders where they are.
        advance(1000);
        EXPECT_EQ(form->Slider2->Value(), c.newLeft) << c.left << " " << c.right;
        EXPECT_EQ(form->Slider3->Value(), c.newRight) << c.left << " " << c.right;
    }
}

TEST_F(TrayCommandTest, NextSongInManualSelectPlaysTheRowBelowUnlessTheLastIsSelected) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 60000);
    listFolder();
    // Names a song as the one being left without playing it. The file need not exist, and its name
    // in the recent list shows that Next records the song it leaves.
    state.songpath = dir.filePath("Old.mid");
    choose(items().mnuNext); // nothing selected: the first row
    EXPECT_EQ(startedNames(), QStringList{"Aria.mid"});
    EXPECT_EQ(recentSongs(), QStringList{dir.filePath("Old.mid")});
    choose(items().mnuNext);
    EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Bolero.mid"}));
    choose(items().mnuNext); // the last row: nothing
    EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Bolero.mid"}));
    EXPECT_EQ(player().Mode(), mci::ModePlaying);
}

TEST_F(TrayCommandTest, NextSongInTheAutomaticModesTakesTheQueuesNextSong) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 60000);
    state.playmode = 1;
    // Play mode 1 starts the first song of the folder and leaves Bolero as the only one in the
    // queue.
    showFolder();
    ASSERT_EQ(startedNames(), QStringList{"Aria.mid"});
    choose(items().mnuNext);
    EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Bolero.mid"}));
    EXPECT_EQ(recentSongs(), QStringList{dir.filePath("Aria.mid")});
    // The queue is empty: no new pass starts.
    choose(items().mnuNext);
    EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Bolero.mid"}));
    // The item is looked at only after the clock has moved on, so being disabled is not expected
    // at the very moment of the choice.
    advance(1200);
    EXPECT_FALSE(items().mnuNext->isEnabled());
}

TEST_F(TrayCommandTest, ThePlayerKeepsThePauseAndStopItemsInStep) {
    song(60000, "Aria.mid");
    listFolder();
    form->File1->setListIndex(0);
    EXPECT_EQ(pauseAndStop(), "Pause+ Stop+") << "song started";
    // The same handler pauses and resumes, depending on what the player is doing, and the tray
    // items must follow both ways.
    pressPause();
    EXPECT_EQ(pauseAndStop(), "Play+ Stop-") << "main Pause, pausing";
    pressPause();
    EXPECT_EQ(pauseAndStop(), "Pause+ Stop+") << "main Pause, resuming";
    bool cancel = false;
    player().StopClick(cancel);
    EXPECT_EQ(pauseAndStop(), "Pause- Play+") << "main Stop";
    player().PlayClick(cancel);
    EXPECT_EQ(pauseAndStop(), "Pause+ Stop+") << "main Play";
    // Unlike the Stop button, which leaves a song that Play can start again, this leaves nothing
    // to resume, so both items are disabled.
    cantivo::stopsong();
    EXPECT_EQ(pauseAndStop(), "Pause- Stop-") << "song stopped";
    // Without a tray option the items are left alone.
    state.showtray = 0;
    // Going through -1 makes row 0 a new selection. With the tray on, starting the song would give
    // "Pause+ Stop+" as at the top of the test; the old captions show that the items were not
    // touched.
    form->File1->setListIndex(-1);
    form->File1->setListIndex(0);
    EXPECT_EQ(pauseAndStop(), "Pause- Stop-") << "tray option off";
}

} // namespace
