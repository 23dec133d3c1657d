/*
 * Checks how the playing position becomes digits, colon, slider and percentage on the main window.
 * Most tests play a song on the player, hold it at a chosen position with pauseAt(), call
 * updateled() and translate the pictures now shown back into text. The blinking and animation
 * tests let the form's timers do the drawing instead, moved on by the test clock. The shared state
 * steers the result: timemethod picks elapsed or remaining time, busy blocks drawing, blinkmode
 * picks the blink, and cached digits decide what is redrawn.
 */
#include "playerfixture.h"

#include "core/timedisplay.h"
#include "platform/forms/label.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"
#include "support/qtprinters.h"
#include "support/testclock.h"

#include <QTest>

#include <vector>

namespace {

using cantivo::state;
using testsupport::PlayerTest;

// The player keeps its position in audio frames: positions in whole tens of milliseconds
// read back exactly. The exact boundaries are in tests/core/ledtime_test.cpp.
using TimeDisplay = PlayerTest;

TEST_F(TimeDisplay, ElapsedTimeUpTo99MinutesThenTheDigitsStand) {
    play(song(7200000));
    // Seconds and percentages are both cut off, not rounded: 61990 ms is 61 seconds, "01:01", and
    // 5940000 of 7200000 is 82.5, shown as 82.
    const struct {
        std::int32_t position;
        const char* shown;
        int percent;
    } steps[] = {
        {0, "00:00", 0},        {61990, "01:01", 0},    {5940000, "99:00", 82},
        {5940010, "99:00", 82}, {6600000, "99:00", 91}, // 110 minutes: the digits keep 99:00, the
                                                        // slider follows
    };
    for (const auto& s : steps) {
        pauseAt(s.position);
        cantivo::updateled();
        EXPECT_EQ(shownTime(), s.shown) << s.position;
        EXPECT_EQ(form->Slider1->Value(), s.percent) << s.position;
    }
    EXPECT_EQ(form->Label13->Caption(), " 91%");
}

TEST_F(TimeDisplay, RemainingTimeCountsDownFromTheWholeSecondsOfTheLength) {
    state.timemethod = 1;
    play(song(200500));
    // Length and position are each cut to whole seconds before the subtraction: 200 - 10 = 190,
    // "03:10". Subtracting the milliseconds first would leave 189510 and show "03:09".
    pauseAt(10990);
    cantivo::updateled();
    EXPECT_EQ(shownTime(), "03:10");
}

TEST_F(TimeDisplay, RemainingTimeOfA120MinuteMediumWaitsUntil99Minutes) {
    state.timemethod = 1;
    // Gives the digits a known "00:00", which the first two steps expect to find untouched.
    cantivo::resetled();
    play(song(7200000));
    // The order matters, as a step that cannot be shown keeps the digits of the one before. At
    // 1259990 there are 7200 - 1259 = 5941 seconds left, 99:01, still too many; ten milliseconds
    // later it is 5940, exactly 99:00.
    const struct {
        std::int32_t position;
        const char* shown;
    } steps[] = {
        {0, "00:00"}, // 120:00 cannot be shown: the digits stay as they were
        {1259990, "00:00"}, {1260000, "99:00"},
        {1261000, "98:59"}, {5940000, "21:00"}, // after 99 minutes have played
        {7199990, "00:01"},
    };
    for (const auto& s : steps) {
        pauseAt(s.position);
        cantivo::updateled();
        EXPECT_EQ(shownTime(), s.shown) << s.position;
    }
}

TEST_F(TimeDisplay, PositionBeyondThe32BitProductGivesTheRightPercentage) {
    play(song(43000000));
    // Multiplied by 100 this is 2150000000, just above the 2147483647 that a signed 32-bit number
    // holds, so a product of that width would spoil the percentage.
    pauseAt(21500000);
    cantivo::updateled();
    EXPECT_EQ(form->Slider1->Value(), 50);
    EXPECT_EQ(form->Label13->Caption(), " 50%");
}

TEST_F(TimeDisplay, OnlyChangedDigitsAreRedrawnUnlessTheirCachesAreCleared) {
    play(song(200000));
    pauseAt(61000);
    cantivo::updateled();
    ASSERT_EQ(shownTime(), "01:01");
    // A digit whose cache already holds the new value keeps whatever picture it shows.
    form->Ones->setPicture({});
    // Still 61 whole seconds, so the ones digit is 1 as before and the emptied picture is not
    // drawn again.
    pauseAt(61990);
    cantivo::updateled();
    EXPECT_EQ(digitIndexes()[1], 0);
    // No digit equals -1, so the next update is forced to draw this one.
    state.ledones = -1;
    cantivo::updateled();
    EXPECT_EQ(shownTime(), "01:01");
}

TEST_F(TimeDisplay, NothingIsDrawnWhileNothingIsOpenOrTheSequencerResets) {
    cantivo::resetled();
    cantivo::updateled();
    EXPECT_EQ(shownTime(), "00:00");
    EXPECT_TRUE(form->Label13->Caption().isEmpty());
    play(song(200000));
    pauseAt(75000);
    // While busy is 1 the update leaves the display alone, although a song is open at 75 seconds.
    state.busy = 1;
    cantivo::updateled();
    EXPECT_EQ(shownTime(), "00:00");
    state.busy = 0;
    cantivo::updateled();
    EXPECT_EQ(shownTime(), "01:15");
    EXPECT_EQ(form->Label13->Caption(), " 37%");
}

TEST_F(TimeDisplay, ResetShowsZeroInTheCurrentColour) {
    for (cantivo::int16 display : {0, 1, 2}) {
        state.display = display;
        cantivo::resetled();
        // Each colour has ten digit pictures, zero first, counted from 1: colour 2 has its zero at
        // 21. The colon below has four pictures to a colour, which gives 9.
        for (int index : digitIndexes())
            EXPECT_EQ(index, display * 10 + 1) << display;
        EXPECT_EQ(indexIn(*form->ImageList2, form->Image1->Picture()), display * 4 + 1);
        EXPECT_EQ(state.ledtens + state.ledones + state.ledtenths + state.ledhundredths, 0);
    }
}

TEST_F(TimeDisplay, LastTenSecondsBlinkBlankAndTimeUntilStopped) {
    play(song(200000), 100000);
    cantivo::updateled();
    state.blinkmode = 3;
    form->Timer3->setInterval(500);
    form->Timer3->setEnabled(true);

    // The first tick blanks the display and the next one shows the time. As the song runs on from
    // 100 seconds, the even ticks fall at 101 and 102 seconds.
    const char* shown[] = {"  :  ", "01:41", "  :  ", "01:42"};
    const int colon[] = {2, 1, 2, 1};
    for (int tick = 0; tick < 4; ++tick) {
        testsupport::advance(500);
        EXPECT_EQ(shownTime(), shown[tick]) << tick;
        EXPECT_EQ(colonKind(), colon[tick]) << tick;
    }
    testsupport::advance(500);
    // The blink has to be caught in its blank half, otherwise the last check could not show that
    // stopblink() brings the colon back.
    ASSERT_EQ(colonKind(), 2);
    cantivo::stopblink();
    EXPECT_FALSE(form->Timer3->Enabled());
    EXPECT_EQ(colonKind(), 1);
}

TEST_F(TimeDisplay, PauseAndStopBlinkOnlyTheColon) {
    play(song(200000));
    pauseAt(30000);
    cantivo::updateled();
    const struct {
        cantivo::int16 blinkmode;
        std::vector<int> colons;
    } modes[] = {{1, {2, 1, 2, 1}}, {2, {3, 4, 3, 4}}};
    for (const auto& m : modes) {
        state.blinkmode = m.blinkmode;
        form->Timer3->setInterval(250);
        form->Timer3->setEnabled(true);
        std::vector<int> seen;
        for (int tick = 0; tick < 4; ++tick) {
            testsupport::advance(250);
            seen.push_back(colonKind());
            EXPECT_EQ(shownTime(), "00:30");
        }
        // Ends this blink before the next mode is tried, so that its first tick does not follow on
        // from a half-finished one.
        cantivo::stopblink();
        EXPECT_EQ(seen, m.colons) << m.blinkmode;
    }
}

TEST_F(TimeDisplay, ClickOnADigitSwitchesElapsedAndRemaining) {
    play(song(200000));
    pauseAt(50000);
    cantivo::updateled();
    for (forms::Image* picture :
         {form->Tens, form->Ones, form->Image1, form->Tenths, form->Hundredths}) {
        const QString before = shownTime();
        QTest::mouseClick(picture, Qt::LeftButton);
        // Each click flips the display: 50 seconds played, or 200 - 50 = 150 left, "02:30". Five
        // clicks are an odd number, so the loop ends on remaining time.
        EXPECT_EQ(shownTime(), before == "00:50" ? "02:30" : "00:50");
    }
    EXPECT_EQ(state.timemethod, 1);

    // A double click, as the desktop delivers it, is one click: the display switches once.
    QTest::mouseClick(form->Ones, Qt::LeftButton);
    QTest::mouseDClick(form->Ones, Qt::LeftButton);
    QTest::mouseRelease(form->Ones, Qt::LeftButton);
    EXPECT_EQ(state.timemethod, 0);
    EXPECT_EQ(shownTime(), "00:50");

    // With nothing open a click still changes the setting, but the digits keep what they showed.
    player().setCommand("Close");
    QTest::mouseClick(form->Tens, Qt::LeftButton);
    EXPECT_EQ(state.timemethod, 1);
    EXPECT_EQ(shownTime(), "00:50");
}

TEST_F(TimeDisplay, AnimationRunsWhilePlayingAndRestsOtherwise) {
    state.animated = 1;
    const auto frame = [this] { return indexIn(*form->ImageList3, form->Image2->Picture()); };
    form->Timer4->setEnabled(true);
    testsupport::advance(300);
    // The timer is ticking, but with nothing playing the picture stays on its first frame.
    EXPECT_EQ(frame(), 1);
    play(song(200000));
    testsupport::advance(300);
    EXPECT_EQ(frame(), 3);
    testsupport::advance(2800);
    EXPECT_EQ(frame(), 1); // 31 frames: wrapped from 30
    testsupport::advance(100);
    EXPECT_EQ(frame(), 2);
    pause();
    testsupport::advance(100);
    EXPECT_EQ(frame(), 3);
    // A stop sends the picture back to its first frame at the next tick, unlike the pause above.
    player().setCommand("Stop");
    testsupport::advance(100);
    EXPECT_EQ(frame(), 1);
    state.animated = 0;
    play(song(200000, "other.mid"));
    testsupport::advance(500);
    EXPECT_EQ(frame(), 1);
}

} // namespace
