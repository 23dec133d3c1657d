/*
 * Checks the quick tip window against a small tip file: which tip it shows, how the buttons step
 * through the tips, and when the start-up switch is written back. A test writes the file with
 * writeTips before it opens the window, then reads the caption or the file. The window and the
 * file outlive a single test, so TearDown unloads the one and removes the other.
 */
#include "mainwindow/form1fixture.h"

#include "core/quicktips.h"
#include "core/tips.h"
#include "dialogs/quicktip.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "support/qtprinters.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

namespace {

using cantivo::quicktip;
using cantivo::state;

class QuickTipTest : public testsupport::Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        makeForm();
        // The folder has to exist before writeTips can create the file in it.
        QDir().mkpath(platform::ConfigPath());
    }
    void TearDown() override {
        if (quicktip().Loaded())
            quicktip().Unload();
        QFile::remove(file());
        Form1Test::TearDown();
    }
    static QString file() { return platform::ConfigPath() + "QUICKTIP.INI"; }
    // START and CURRENT go in exactly as given, so a test can put blanks around a value. A failed
    // ASSERT here ends this helper, not the test that called it.
    static void writeTips(const QByteArray& start, const QByteArray& current) {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[TIP]\r\nSTART=" + start + "\r\nCURRENT=" + current +
                "\r\n1=first\r\n2=second\r\n3=third\r\n");
    }
    static QString start() { return cantivo::readini(file(), "TIP", "START"); }
    static QString shown() { return quicktip().tiplabel->Caption(); }
};

// Only a capital T ticks the box once the blanks are gone: "  T  " counts as on, "t" and "Yes" as
// off.
TEST_F(QuickTipTest, TheCheckBoxShowsTheStartUpSwitchWithBlanksTrimmed) {
    const struct {
        QByteArray start;
        bool checked;
    } cases[] = {{"T", true}, {"  T  ", true}, {"t", false}, {"Yes", false}, {"F", false}};
    for (const auto& c : cases) {
        writeTips(c.start, "1");
        cantivo::showquicktips();
        EXPECT_EQ(quicktip().show_tip->Value() == 1, c.checked) << c.start.toStdString();
        quicktip().Unload();
    }
}

TEST_F(QuickTipTest, OnlyOkWritesTheStartUpSwitch) {
    const struct {
        int box;
        bool ok;
        QString after;
    } cases[] = {{0, true, "F"}, {0, false, "T"}, {1, true, "T"}};
    for (const auto& c : cases) {
        // Every case begins with T in the file, so an F afterwards can only come from OK with the
        // box cleared. Closing with the box cleared keeps the T.
        writeTips("T", "1");
        cantivo::showquicktips();
        quicktip().show_tip->setValue(c.box);
        if (c.ok)
            quicktip().Quick_Tip_OK_Button->press();
        else
            quicktip().close();
        EXPECT_FALSE(quicktip().Loaded());
        EXPECT_EQ(start(), c.after) << c.box << c.ok;
        EXPECT_EQ(state.curwin, 1);
    }
}

TEST_F(QuickTipTest, NextAndPreviousStepThroughTheTipsAndWrap) {
    writeTips("T", "3");
    cantivo::showquicktips();
    QStringList seen{shown()};
    // From "third", Next wraps to "first" and goes on to "second". Command2 goes back to "first"
    // and stays there when pressed again. Three more Next presses give "second", "third" and
    // "first".
    for (forms::CommandButton* b :
         {quicktip().Next_Tip_Button, quicktip().Next_Tip_Button, quicktip().Command2,
          quicktip().Command2, quicktip().Next_Tip_Button, quicktip().Next_Tip_Button,
          quicktip().Next_Tip_Button}) {
        b->press();
        seen << shown();
    }
    EXPECT_EQ(seen, QStringList({"third", "first", "second", "first", "first", "second", "third",
                                 "first"}));
    // Copies the tip on show, which is "first" after the last step.
    quicktip().Command1->press();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first");
}

TEST_F(QuickTipTest, TheTipsButtonOpensTheWindowAgainWithTheFollowingTip) {
    writeTips("T", "1");
    form->Command21->press();
    EXPECT_TRUE(quicktip().isVisible());
    EXPECT_EQ(shown(), "first");
    // The window is still open here, and the second press moves on from tip 1 to tip 2.
    form->Command21->press();
    EXPECT_TRUE(quicktip().isVisible());
    EXPECT_EQ(shown(), "second");
}

} // namespace
