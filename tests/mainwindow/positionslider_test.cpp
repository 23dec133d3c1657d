/*
 * Moves the position slider by mouse, by key and from the program, and checks where the song then
 * plays. The fixture wraps the slider's Change handler to count the changes that arrive while
 * sliderset is not 1, and then passes them on. Songs last 200000 ms, so one percent is 2000 ms and
 * an expected position is the slider value times 2000. Time moves only by advance, after which
 * updateled carries the position to the digits, the label and the slider. A drag is a press, moves
 * and a release in that order, and the seek belongs to the release.
 */
#include "playerfixture.h"

#include "core/timedisplay.h"
#include "platform/forms/label.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"
#include "support/qtprinters.h"
#include "support/testclock.h"

#include <QTest>

namespace {

using cantivo::state;
using testsupport::drag;
using testsupport::grabAndMove;
using testsupport::moveHeld;
using testsupport::press;
using testsupport::release;
using testsupport::thumbPoint;

class PositionSlider : public testsupport::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Counts the changes that reach the seek, that is those not raised under sliderset.
        const auto change = form->Slider1->Change;
        // The old handler was copied before this assignment, so the call below reaches it and not
        // this wrapper. The count is taken first, while sliderset still has the value under which
        // the change was raised.
        form->Slider1->Change = [this, change] {
            if (state.sliderset != 1)
                ++seeks;
            change();
        };
    }

    // Starts at zero in every test, because the test framework creates a new fixture object for
    // each one.
    int seeks = 0;
};

TEST_F(PositionSlider, ReleaseAt50PlaysOnFromHalfTheSong) {
    play(song(200000));
    testsupport::advance(3000);
    cantivo::updateled();
    ASSERT_EQ(shownTime(), "00:03");

    drag(*form->Slider1, 50);
    // Half of 200000 ms is 100000 ms, shown as 01:40. The clock has not moved since the release,
    // so the position is exact.
    EXPECT_EQ(seeks, 1);
    EXPECT_EQ(player().Mode(), mci::ModePlaying);
    EXPECT_EQ(player().Position(), 100000);
    EXPECT_EQ(shownTime(), "01:40");
    EXPECT_EQ(state.sliderset, 0);
    EXPECT_EQ(state.sliderdrag, 0);
    EXPECT_TRUE(player().Enabled());
    testsupport::advance(2000);
    EXPECT_EQ(player().Position(), 102000);
}

TEST_F(PositionSlider, ReleaseWhilePausedStaysPausedAtTheNewPoint) {
    play(song(200000));
    testsupport::advance(3000);
    pause();
    // The fixture's pause acts on the player alone, so the blink is set going by hand here.
    state.blinkmode = 1;
    form->Timer3->setInterval(250);
    form->Timer3->setEnabled(true);

    drag(*form->Slider1, 50);
    EXPECT_EQ(player().Mode(), mci::ModePaused);
    EXPECT_EQ(player().Position(), 100000);
    EXPECT_EQ(shownTime(), "01:40");
    EXPECT_TRUE(form->Timer3->Enabled()); // the pause blink goes on
    testsupport::advance(1000);
    EXPECT_EQ(player().Position(), 100000);
}

// Covers two cases, no song open and a song that was stopped. In both the slider returns to 0 and
// the player's mode stays as it was.
TEST_F(PositionSlider, DragWhileNothingPlaysReturnsToZero) {
    // Enabled beforehand so that the check below can see the drag turn it off.
    form->Timer3->setEnabled(true);
    drag(*form->Slider1, 60);
    EXPECT_EQ(form->Slider1->Value(), 0);
    EXPECT_FALSE(form->Timer3->Enabled());
    EXPECT_EQ(player().Mode(), mci::ModeNotOpen);

    play(song(200000));
    player().setCommand("Stop");
    drag(*form->Slider1, 30);
    EXPECT_EQ(form->Slider1->Value(), 0);
    EXPECT_EQ(player().Mode(), mci::ModeStopped);
}

TEST_F(PositionSlider, DisplayLeavesTheHeldSliderAlone) {
    play(song(200000));
    testsupport::advance(2000);
    cantivo::updateled();
    const QString label = form->Label13->Caption();

    // Leaves the button held, so the updates that follow run in the middle of a drag.
    grabAndMove(*form->Slider1, 80);
    testsupport::advance(10000);
    cantivo::updateled();
    EXPECT_EQ(form->Slider1->Value(), 80);
    EXPECT_EQ(form->Label13->Caption(), label); // a drag updates no label either
    EXPECT_EQ(shownTime(), "00:12");            // while the digits run on
    EXPECT_EQ(seeks, 0);

    release(*form->Slider1, thumbPoint(*form->Slider1, 80));
    EXPECT_EQ(seeks, 1);
    EXPECT_EQ(player().Position(), 160000);
    // 160000 plus 2000 ms is 162000, which is 81 percent, so the slider follows the song again
    // after the release.
    testsupport::advance(2000);
    cantivo::updateled();
    EXPECT_EQ(form->Slider1->Value(), 81);
    EXPECT_EQ(form->Label13->Caption(), " 81%");
}

// A key has no release to wait for, so each press seeks by itself: 10 percent becomes 11, or 22000
// ms, and the second key goes back to 20000.
TEST_F(PositionSlider, ArrowKeySeeksOnePercentAtOnce) {
    play(song(200000));
    testsupport::advance(20000);
    cantivo::updateled();
    ASSERT_EQ(form->Slider1->Value(), 10);

    QTest::keyClick(form->Slider1, Qt::Key_Right);
    EXPECT_EQ(seeks, 1);
    EXPECT_EQ(form->Slider1->Value(), 11);
    EXPECT_EQ(form->Label13->Caption(), " 11%");
    EXPECT_EQ(player().Position(), 22000);
    QTest::keyClick(form->Slider1, Qt::Key_Left);
    EXPECT_EQ(seeks, 2);
    EXPECT_EQ(player().Position(), 20000);
}

TEST_F(PositionSlider, ExactlyOneSeekPerReleaseWhateverTheSliderReportsMeanwhile) {
    play(song(200000));
    forms::Slider& slider = *form->Slider1;

    // Many moves, also back over the starting value.
    press(slider, thumbPoint(slider, 0));
    // Passing 0, where the drag began, must neither seek nor end the drag. Only the last value
    // counts, 25 percent or 50000 ms.
    for (int value : {10, 40, 0, 70, 25})
        moveHeld(slider, thumbPoint(slider, value));
    release(slider, thumbPoint(slider, 25));
    EXPECT_EQ(seeks, 1);
    EXPECT_EQ(player().Position(), 50000);

    // A click on the track moves the thumb while the button is down.
    const QPoint track = thumbPoint(slider, 90);
    press(slider, track);
    EXPECT_EQ(seeks, 1);
    // The thumb has already left 25 while the count is still 1. How far a click on the track moves
    // it is left open, so the expected position is worked out from the slider's value.
    EXPECT_NE(slider.value(), 25);
    release(slider, track);
    EXPECT_EQ(seeks, 2);
    EXPECT_EQ(player().Position(), slider.value() * 2000);

    // Keys pressed while the mouse holds the thumb: still one seek, at the release.
    const int before = slider.value();
    press(slider, thumbPoint(slider, before));
    QTest::keyClick(&slider, Qt::Key_Left);
    QTest::keyClick(&slider, Qt::Key_Left);
    // Released at the point where the thumb was grabbed. The two steps made by the keys must
    // survive, so the song goes to two percent below the old value.
    release(slider, thumbPoint(slider, before));
    EXPECT_EQ(seeks, 3);
    EXPECT_EQ(player().Position(), (before - 2) * 2000);

    // A second button pressed and let go during the drag ends nothing.
    press(slider, thumbPoint(slider, slider.value()));
    const QPoint at = thumbPoint(slider, slider.value());
    // The left button stays in the set of held buttons here and in the release below, which marks
    // the drag as still going on.
    testsupport::sendMouse(slider, QEvent::MouseButtonPress, at, Qt::RightButton,
                           Qt::LeftButton | Qt::RightButton);
    testsupport::sendMouse(slider, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::LeftButton);
    for (int value : {50, 60})
        moveHeld(slider, thumbPoint(slider, value));
    EXPECT_EQ(seeks, 3);
    release(slider, thumbPoint(slider, 60));
    EXPECT_EQ(seeks, 4);
    EXPECT_EQ(player().Position(), 120000);

    // Press and release without moving: nothing to seek.
    press(slider, thumbPoint(slider, slider.value()));
    release(slider, thumbPoint(slider, slider.value()));
    EXPECT_EQ(seeks, 4);
}

// updateled moves the slider to 15, that is 30000 / 2000. The count must stay at 0 and the
// position unchanged, or each display update would make the song jump.
TEST_F(PositionSlider, ProgramMovesOfTheSliderNeverSeek) {
    play(song(200000));
    testsupport::advance(30000);
    cantivo::updateled();
    EXPECT_EQ(form->Slider1->Value(), 15);
    EXPECT_EQ(seeks, 0);
    EXPECT_EQ(player().Position(), 30000);
}

} // namespace
