/*
 * Checks the find box, which selects the first song whose name begins with the typed text and
 * keeps the control group off during the search. A search ends with Enter, which starts the found
 * song, or by emptying the box or moving to another control, which both go back to the current
 * song. The tests send key events or set the text in one go, then read the selected row, the state
 * of the group and the songs started. Those that depend on focus show and activate the window
 * first.
 */
#include "songlistfixture.h"

#include "core/controlgroup.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

using cantivo::state;
using testsupport::SongListTest;

class FindBoxTest : public SongListTest {
protected:
    void SetUp() override {
        SongListTest::SetUp();
        state.lowercase = 1;
        showSongs({"abc.mid", "BAR.MID", "beta.mid"});
        // Two of the names begin with "b", so a second letter can move the match from one to the
        // other.
        ASSERT_EQ(rows(*form->File1), (QStringList{"Abc.mid", "Bar.mid", "Beta.mid"}));
    }
    // The keys arrive one by one, so "be" first searches for "b" and then for "be".
    void type(const QString& text) { QTest::keyClicks(form->text2, text); }
    QString selected() const { return form->File1->List(form->File1->ListIndex()); }
    // One button and the song list stand for the whole group here.
    bool groupOff() const { return !form->Command1->isEnabled() && !form->File1->isEnabled(); }
    // Shows the window without its start-up, with the focus in the find box.
    void showWithFocusInFindBox() {
        form->OnLoad = {};
        form->show();
        form->activateWindow();
        // Activation arrives later, from the window system, and the box gets the keyboard focus
        // only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->text2->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(form->text2->hasFocus());
    }
};

TEST_F(FindBoxTest, TypingSelectsTheFirstSongBeginningWithTheText) {
    // The steps build on one another: the box holds "b", then "be", then "bex".
    const struct {
        const char* typed;
        const char* selected; // empty: nothing selected
        bool groupOff;
    } steps[] = {
        {"b", "Bar.mid", true},
        {"e", "Beta.mid", true},
        {"x", "Beta.mid", true}, // bex: the match stays
    };
    for (const auto& s : steps) {
        type(s.typed);
        EXPECT_EQ(selected(), s.selected) << s.typed;
        EXPECT_EQ(groupOff(), s.groupOff) << s.typed;
    }
    EXPECT_TRUE(starts().empty());
    EXPECT_EQ(state.busy, 0);
}

TEST_F(FindBoxTest, CaseIsIgnoredAndTextMatchingNothingChangesNothing) {
    // Each text arrives whole, as one change.
    const struct {
        const char* typed;
        int selected;
        bool groupOff;
    } cases[] = {{"ab", 0, true}, {"AB", 0, true}, {"x", -1, false}, {"aa", -1, false}};
    for (const auto& c : cases) {
        // Turns the group on and empties the box after the previous case, without selecting the
        // current song.
        cantivo::enablecontrols(1);
        state.busy = 1;
        form->File1->setListIndex(-1);
        state.busy = 0;
        form->text2->setText(c.typed);
        // The text "aa" would sort just before Abc.mid but selects nothing: a name has to begin
        // with the text, being nearest is not enough.
        EXPECT_EQ(form->File1->ListIndex(), c.selected) << c.typed;
        EXPECT_EQ(groupOff(), c.groupOff) << c.typed;
    }
    EXPECT_TRUE(starts().empty());
}

TEST_F(FindBoxTest, EnterWithoutAMatchIsSwallowed) {
    type("x");
    QTest::keyClick(form->text2, Qt::Key_Return);
    EXPECT_EQ(form->text2->Text(), "x");
    EXPECT_TRUE(starts().empty());
}

TEST_F(FindBoxTest, EnterPlaysTheFoundSong) {
    bool findBoxOffWhileStarting = false;
    // The box is on again by the time Enter returns, so its state has to be caught during the
    // start, when the caption changes.
    onCaption = [&](const QString& caption) {
        if (caption.startsWith(testsupport::Playing))
            findBoxOffWhileStarting = !form->text2->isEnabled();
    };
    const struct {
        Qt::Key enter;
        const char* typed;
        const char* song;
    } cases[] = {{Qt::Key_Return, "be", "Beta.mid"}, {Qt::Key_Enter, "ba", "Bar.mid"}};
    for (const auto& c : cases) {
        findBoxOffWhileStarting = false;
        type(c.typed);
        QTest::keyClick(form->text2, c.enter);
        // When nothing has started, value() gives an empty string for the index -1, so the check
        // fails without a crash.
        EXPECT_EQ(startedNames().value(startedNames().size() - 1), c.song) << c.typed;
        EXPECT_EQ(state.songpath, path(c.song));
        EXPECT_TRUE(findBoxOffWhileStarting);
        EXPECT_EQ(form->text2->Text(), "");
        EXPECT_FALSE(groupOff());
        EXPECT_TRUE(form->text2->isEnabled());
        EXPECT_EQ(selected(), c.song);
    }
    // Two starts for two presses of Enter: the typing before them started nothing.
    EXPECT_EQ(startedNames().size(), 2);
}

TEST_F(FindBoxTest, EmptyingTheBoxReselectsTheCurrentSong) {
    state.songname = "abc.MID";
    type("be");
    ASSERT_TRUE(groupOff());
    // Leaves "b", and the search runs anew from the top, so the match goes back from Beta.mid to
    // Bar.mid.
    QTest::keyClick(form->text2, Qt::Key_Backspace);
    EXPECT_EQ(selected(), "Bar.mid");
    QTest::keyClick(form->text2, Qt::Key_Backspace);
    EXPECT_EQ(selected(), "Abc.mid");
    EXPECT_FALSE(groupOff());
    EXPECT_TRUE(starts().empty());
}

TEST_F(FindBoxTest, LeavingTheBoxForAnotherControlReselectsTheCurrentSong) {
    state.songname = "Abc.mid";
    showWithFocusInFindBox();
    type("be");
    ASSERT_TRUE(groupOff());
    // The focus moves within the same window, which ends the search; the next test has it go to
    // another window.
    form->Command9->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form->text2->Text(), "");
    EXPECT_EQ(selected(), "Abc.mid");
    EXPECT_FALSE(groupOff());
    EXPECT_TRUE(starts().empty());
}

TEST_F(FindBoxTest, AnotherWindowTakingTheFocusLeavesTheMatchShown) {
    showWithFocusInFindBox();
    type("be");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(form->text2->Text(), "be");
    EXPECT_EQ(selected(), "Beta.mid");
    EXPECT_TRUE(groupOff());
}

TEST_F(FindBoxTest, EnterWithTheFocusInTheBoxKeepsTheFoundRow) {
    state.songname = "Abc.mid";
    showWithFocusInFindBox();
    // Disabling the box during the start takes the focus away from it.
    int focusLosses = 0;
    // The handler is copied before it is replaced, so the wrapper can still call it and does not
    // call itself.
    const auto lostFocus = form->text2->LostFocus;
    form->text2->LostFocus = [&] {
        ++focusLosses;
        lostFocus();
    };
    type("ba");
    QTest::keyClick(form->text2, Qt::Key_Return);
    // Shows that the handler did run during the start. Leaving the box normally ends on the
    // current song's row, and here that must not undo the match.
    EXPECT_EQ(focusLosses, 1);
    EXPECT_EQ(startedNames(), QStringList{"Bar.mid"});
    EXPECT_EQ(selected(), "Bar.mid");
    EXPECT_FALSE(groupOff());
}

TEST_F(FindBoxTest, TheFindLabelPutsTheFocusIntoTheBoxWhenItCan) {
    showWithFocusInFindBox();
    form->Command9->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(form->Label8, Qt::LeftButton);
    EXPECT_TRUE(form->text2->hasFocus());
    form->Command9->setFocus(Qt::MouseFocusReason);
    // A disabled box cannot take the focus, so the click has to leave it where it was.
    form->text2->setEnabled(false);
    QTest::mouseClick(form->Label8, Qt::LeftButton);
    EXPECT_TRUE(form->Command9->hasFocus());
}

TEST_F(FindBoxTest, InPlaylistModeTheSearchRunsOverThePlaylistNames) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("b"));
    song(60000, "b/Bolero.mid");
    state.playlistmode = 1;
    form->File1->Clear();
    // List3 holds name and folder parted by "|", and File1 gets the name alone in the same row.
    // The row found by name thus leads to the folder, here b/, from which the song is played.
    for (const QString& entry : {"Aria.mid|" + path("a/"), "Bolero.mid|" + path("b/")}) {
        form->List3->AddItem(entry);
        form->File1->AddItem(entry.section('|', 0, 0));
    }
    type("bo");
    EXPECT_EQ(selected(), "Bolero.mid");
    QTest::keyClick(form->text2, Qt::Key_Enter);
    EXPECT_EQ(startedNames(), QStringList{"Bolero.mid"});
    EXPECT_EQ(state.songpath, path("b/Bolero.mid"));
}

} // namespace
