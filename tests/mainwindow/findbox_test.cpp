#include "songlistfixture.h"

#include "core/controlgroup.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QTest>

namespace {

using cantivo::state;
using testsupport::SongListTest;

class FindBoxTest : public SongListTest {
protected:
    void SetUp() override {
        SongListTest::SetUp();
        state.lowercase = 1;
        showFolder({"abc.mid", "BAR.MID", "beta.mid"});
        ASSERT_EQ(rows(*form->File1), (QStringList{"Abc.mid", "Bar.mid", "Beta.mid"}));
    }
    void type(const QString& text) { QTest::keyClicks(form->text2, text); }
    QString selected() const { return form->File1->List(form->File1->ListIndex()); }
    bool groupOff() const { return !form->Command1->isEnabled() && !form->File1->isEnabled(); }
    // Shows the window without its start-up, with the focus in the find box.
    void showWithFocusInFindBox() {
        form->OnLoad = {};
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->text2->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(form->text2->hasFocus());
    }
};

TEST_F(FindBoxTest, TypingSelectsTheFirstSongBeginningWithTheText) {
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
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(state.busy, 0);
}

TEST_F(FindBoxTest, CaseIsIgnoredAndTextMatchingNothingChangesNothing) {
    const struct {
        const char* typed;
        int selected;
        bool groupOff;
    } cases[] = {{"ab", 0, true}, {"AB", 0, true}, {"x", -1, false}, {"aa", -1, false}};
    for (const auto& c : cases) {
        cantivo::enablecontrols(1);
        state.busy = 1;
        form->File1->setListIndex(-1);
        state.busy = 0;
        type(c.typed);
        EXPECT_EQ(form->File1->ListIndex(), c.selected) << c.typed;
        EXPECT_EQ(groupOff(), c.groupOff) << c.typed;
    }
    EXPECT_TRUE(started.empty());
}

TEST_F(FindBoxTest, EnterWithoutAMatchIsSwallowed) {
    type("x");
    QTest::keyClick(form->text2, Qt::Key_Return);
    EXPECT_EQ(form->text2->Text(), "x");
    EXPECT_TRUE(started.empty());
}

TEST_F(FindBoxTest, EnterPlaysTheFoundSong) {
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        started.clear();
        state.songname = "Abc.mid";
        bool findBoxOffWhileStarting = false;
        cantivo::placeholderhooks::playsong = [&] {
            started.push_back({state.songname, state.songpath});
            findBoxOffWhileStarting = !form->text2->isEnabled();
        };
        type("be");
        QTest::keyClick(form->text2, enter);
        ASSERT_EQ(started.size(), 1u) << enter;
        EXPECT_EQ(started[0].songname, "Beta.mid");
        EXPECT_EQ(started[0].songpath, path("Beta.mid"));
        EXPECT_TRUE(findBoxOffWhileStarting);
        EXPECT_EQ(form->text2->Text(), "");
        EXPECT_FALSE(groupOff());
        EXPECT_TRUE(form->text2->isEnabled());
        EXPECT_EQ(selected(), "Beta.mid");
    }
}

TEST_F(FindBoxTest, EmptyingTheBoxReselectsTheCurrentSong) {
    state.songname = "abc.MID";
    type("be");
    ASSERT_TRUE(groupOff());
    QTest::keyClick(form->text2, Qt::Key_Backspace);
    EXPECT_EQ(selected(), "Bar.mid");
    QTest::keyClick(form->text2, Qt::Key_Backspace);
    EXPECT_EQ(selected(), "Abc.mid");
    EXPECT_FALSE(groupOff());
    EXPECT_TRUE(started.empty());
}

TEST_F(FindBoxTest, LeavingTheBoxForAnotherControlReselectsTheCurrentSong) {
    state.songname = "Abc.mid";
    showWithFocusInFindBox();
    type("be");
    ASSERT_TRUE(groupOff());
    form->Command9->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form->text2->Text(), "");
    EXPECT_EQ(selected(), "Abc.mid");
    EXPECT_FALSE(groupOff());
    EXPECT_TRUE(started.empty());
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
    type("ba");
    QTest::keyClick(form->text2, Qt::Key_Return);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].songname, "Bar.mid");
    EXPECT_EQ(selected(), "Bar.mid");
    EXPECT_FALSE(groupOff());
}

TEST_F(FindBoxTest, TheFindLabelPutsTheFocusIntoTheBoxWhenItCan) {
    showWithFocusInFindBox();
    form->Command9->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(form->Label8, Qt::LeftButton);
    EXPECT_TRUE(form->text2->hasFocus());
    form->Command9->setFocus(Qt::MouseFocusReason);
    form->text2->setEnabled(false);
    QTest::mouseClick(form->Label8, Qt::LeftButton);
    EXPECT_TRUE(form->Command9->hasFocus());
}

TEST_F(FindBoxTest, InPlaylistModeTheSearchRunsOverThePlaylistNames) {
    state.playlistmode = 1;
    form->File1->Clear();
    for (const char* entry : {"Aria.mid|/a/", "Bolero.mid|/b/"}) {
        form->List3->AddItem(entry);
        form->File1->AddItem(QString(entry).section('|', 0, 0));
    }
    type("bo");
    EXPECT_EQ(selected(), "Bolero.mid");
    QTest::keyClick(form->text2, Qt::Key_Enter);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].songpath, "/b/Bolero.mid");
}

} // namespace
