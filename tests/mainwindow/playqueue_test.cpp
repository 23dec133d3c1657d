// The play queue on real songs: the order of each play mode, the counts, and the buttons that
// start a new pass or the next song.
#include "playbackfixture.h"

#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

namespace {

using cantivo::state;
using testsupport::PlaybackTest;

// Kept in alphabetical order: the random test compares a sorted pass with this list, and other
// tests rely on the rows being 0 to 2 in this order.
const QStringList Songs{"Aria.mid", "Bolero.mid", "Canon.mid"};

// The folder is listed in Manual Select, so nothing plays until a test starts a pass or selects a
// row. Songs of one second keep whole passes short.
class PlayQueueTest : public PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        writeSongs(Songs, 1000);
        listFolder();
    }
};

// The remaining value counts the songs left after the one starting, so a pass of three reads 2, 1,
// 0 and the next begins at 2 again. Each order runs past the end of a pass to cover the step into
// the next one. In continuous play the label shows a word and no count.
TEST_F(PlayQueueTest, EachModeWalksTheFolderInItsOrder) {
    const QString A = "Aria.mid", B = "Bolero.mid", C = "Canon.mid";
    const QString Cont = "Continuous";
    const struct {
        const char* mode;
        cantivo::int32 playmode, reverse, continuous;
        QStringList order;
        QStringList remaining;
    } cases[] = {
        // After the last song of a pass the next pass starts.
        {"Forward Alpha", 1, 0, 0, {A, B, C, A}, {"2", "1", "0", "2"}},
        {"Reverse Alpha", 1, 1, 0, {C, B, A, C}, {"2", "1", "0", "2"}},
        {"Preview Mode", -1, 0, 0, {A, B, C, A}, {"2", "1", "0", "2"}},
        {"Forward continuous", 1, 0, 1, {A, B, C, A, B}, {Cont, Cont, Cont, Cont, Cont}},
        {"Reverse continuous", 1, 1, 1, {C, B, A, C, B}, {Cont, Cont, Cont, Cont, Cont}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Both options are set before startPass, which presses the button that starts the first
        // song at once.
        state.reverse = c.reverse;
        state.continuous = c.continuous;
        startPass(c.playmode);
        playUntilStarted(static_cast<size_t>(c.order.size()));
        QStringList order, remaining;
        for (const auto& s : starts()) {
            order << s.caption;
            remaining << s.remaining;
        }
        // playUntilStarted promises at least the count asked for, so only that many entries are
        // compared.
        EXPECT_EQ(order.mid(0, c.order.size()), c.order);
        EXPECT_EQ(remaining.mid(0, c.order.size()), c.remaining);
        EXPECT_EQ(form->Label2->Caption(), "3");
    }
}

// The order within a pass is free, so each group of three is sorted before comparing. Pass 1, for
// example, is entries 3 to 5, and a song played twice in it would push another one out and fail.
TEST_F(PlayQueueTest, RandomPlaybackPlaysEverySongOnceInEachPass) {
    startPass(0);
    const int passes = 4;
    playUntilStarted(3 * passes);
    const QStringList played = startedNames();
    for (int pass = 0; pass < passes; ++pass) {
        QStringList thisPass = played.mid(3 * pass, 3);
        thisPass.sort();
        EXPECT_EQ(thisPass, Songs) << "pass " << pass << ": " << played.join(", ").toStdString();
    }
}

TEST_F(PlayQueueTest, ContinuousPlayGoesOnWhenItsNextRowWasRemoved) {
    state.continuous = 1;
    startPass(1);
    playUntilStarted(2);
    ASSERT_EQ(startedNames(), (QStringList{"Aria.mid", "Bolero.mid"}));
    // Canon, next in the walk, leaves the queue (deleted while Bolero plays).
    form->List1->RemoveItem(2);
    // Only rows 0 and 1 are left, so the place where Canon.mid stood is past the end and the walk
    // begins again at row 0. The four starts are the two before the removal and the two after it.
    playUntilStarted(4);
    EXPECT_EQ(startedNames().mid(2, 2), (QStringList{"Aria.mid", "Bolero.mid"}));
}

// The clock is not advanced, so both the first song and the one after the press must start within
// the calls themselves.
TEST_F(PlayQueueTest, NextStartsTheFollowingSong) {
    startPass(1);
    ASSERT_EQ(startedNames(), QStringList{"Aria.mid"});
    form->Command9->press();
    EXPECT_EQ(startedNames(), (QStringList{"Aria.mid", "Bolero.mid"}));
    EXPECT_EQ(form->Label4->Caption(), "1");
    EXPECT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
}

TEST_F(PlayQueueTest, NextInManualSelectPlaysTheRowBelowUntilTheLast) {
    shown.clear();
    // Selecting a row in Manual Select plays it directly.
    form->File1->setListIndex(1);
    ASSERT_EQ(startedNames(), QStringList{"Bolero.mid"});
    form->Command9->press();
    EXPECT_EQ(startedNames(), (QStringList{"Bolero.mid", "Canon.mid"}));
    // Canon.mid is the last row, so this press must start nothing and leave the selection at row
    // 2.
    form->Command9->press();
    EXPECT_EQ(startedNames(), (QStringList{"Bolero.mid", "Canon.mid"}));
    EXPECT_EQ(form->File1->ListIndex(), 2);
}

// A song that could not be opened stops unattended play with a box; "Next" then goes on.
TEST_F(PlayQueueTest, NextAfterASongThatCouldNotStartPlaysTheFollowingSong) {
    // One file has no bytes at all, and the other breaks off inside the MIDI header, after the
    // chunk name and two of the four length bytes.
    const struct {
        const char* song;
        std::vector<std::uint8_t> bytes;
    } damaged[] = {{"empty", {}}, {"truncated", {'M', 'T', 'h', 'd', 0, 0}}};
    const struct {
        const char* mode;
        std::function<void()> start;
    } modes[] = {
        {"Forward Alpha", [this] { startPass(1); }},
        {"Manual Select",
         [this] {
             state.playmode = 2;
             // Clears the selection first, so that selecting row 0 is a change even when an
             // earlier round left it selected.
             form->File1->setListIndex(-1);
             form->File1->setListIndex(0);
         }},
    };
    for (const auto& d : damaged) {
        // Aria.mid is overwritten because it is the first song in both modes. The other two stay
        // playable for the press of Next.
        ASSERT_TRUE(smf::saveBytes(dir.filePath("Aria.mid"), d.bytes));
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(d.song) + " song, " + m.mode);
            shown.clear();
            bool boxShown = false;
            // Set up before the start, since the box may open during that very call.
            testsupport::answerNextModal("OK", {}, [&](QWidget*) { boxShown = true; });
            m.start();
            testsupport::advance(100);
            ASSERT_TRUE(boxShown);
            // With no song open, no song end will come to carry play on, so Next has to work from
            // this state.
            EXPECT_EQ(form->MMControl1->Mode(), mci::ModeNotOpen);
            form->Command9->press();
            EXPECT_EQ(form->Caption(), "Cantivo - Playing Bolero.mid");
            EXPECT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
        }
    }
}

TEST_F(PlayQueueTest, ResetListStartsANewPass) {
    EXPECT_EQ(form->Label4->Caption(), "N/A"); // the folder was shown in Manual Select
    startPass(1);
    playUntilStarted(2);
    // Starts over in the middle of a pass. startPass also clears the record, so only the new first
    // song is left in it, and the count is back at 2.
    startPass(1);
    EXPECT_EQ(startedNames(), QStringList{"Aria.mid"});
    EXPECT_EQ(form->Label4->Caption(), "2");
}

} // namespace
