/*
 * Drives the modal message box and the modal input box through their blocking calls, then checks
 * what was shown and what came back. dlgmsg and txtinput return only once their box has been
 * answered, so each test first arranges a button or key press for the next modal window and makes
 * the call after that. The lambdas given to those helpers run while the box is up, and there the
 * tests read captions, fonts and visibility from the boxes that msgbox::dlgbox() and
 * msgbox::txtbox() hand out.
 */
#include "core/dialogs.h"
#include "msgbox/dlgbox.h"
#include "msgbox/txtbox.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "state/sharedstate.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"
#include "support/testclock.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

using cantivo::dlgmsg;
using cantivo::state;
using cantivo::txtinput;
using testsupport::answerNextModal;
using testsupport::pressKeyInNextModal;

class MessageBoxTest : public ::testing::Test {
protected:
    // state is global and outlives a test, so each test starts from a fresh one.
    void SetUp() override { state = cantivo::SharedState{}; }
};

struct StyleCase {
    cantivo::int16 style;
    const char* button;
    cantivo::int16 result;
};

// Style 0 offers OK alone and gives -1. Styles 1 and 2 offer Yes and No, giving 1 and 0.
TEST_F(MessageBoxTest, EachStyleShowsItsButtonsAndReturnsTheAnswer) {
    const StyleCase cases[] = {{0, "OK", -1}, {1, "Yes", 1}, {1, "No", 0}, {2, "Yes", 1}};
    for (const auto& c : cases) {
        bool okShown = false, yesShown = false, noShown = false;
        // Visibility has to be read while the box is open: once its window is hidden, isVisible()
        // is false for every button in it.
        answerNextModal(c.button, {}, [&](QWidget*) {
            auto& box = msgbox::dlgbox();
            okShown = box.Command1->isVisible();
            yesShown = box.Command2->isVisible();
            noShown = box.Command3->isVisible();
        });
        EXPECT_EQ(dlgmsg("Question?", c.style, "Title"), c.result) << c.button;
        EXPECT_EQ(okShown, c.style == 0);
        EXPECT_EQ(yesShown, c.style != 0);
        EXPECT_EQ(noShown, c.style != 0);
        EXPECT_EQ(state.curwin, 1);
    }
}

// The box is opened twice because the ticks of the first opening change the picture, and the
// second opening must still begin with the design picture.
TEST_F(MessageBoxTest, EachBoxOpensWithTheIconsDesignPicture) {
    const QImage design =
        QPixmap(platform::AppPath() + "pictures/msgbox-icon-design.png").toImage();
    // A picture that failed to load would make the comparisons below meaningless, so the test
    // stops here.
    ASSERT_FALSE(design.isNull());
    for (int box = 1; box <= 2; ++box) {
        SCOPED_TRACE(box);
        QImage atOpen, afterTicks;
        answerNextModal("OK", {}, [&](QWidget*) {
            atOpen = msgbox::dlgbox().Image2->Picture().toImage();
            testsupport::advance(400);
            afterTicks = msgbox::dlgbox().Image2->Picture().toImage();
        });
        dlgmsg("Hello.", 0, "Box");
        EXPECT_EQ(atOpen, design);
        EXPECT_NE(afterTicks, design);
    }
}

// Key_Return is the main key and Key_Enter the one on the keypad. In the Yes/No box the key means
// No, so 0 comes back.
TEST_F(MessageBoxTest, EnterAnswersNoInAYesNoBoxAndOkInAnOkBox) {
    pressKeyInNextModal(Qt::Key_Return);
    EXPECT_EQ(dlgmsg("Sure?", 1, "Confirm"), 0);
    pressKeyInNextModal(Qt::Key_Enter);
    EXPECT_EQ(dlgmsg("Done.", 0, "Info"), -1);
}

TEST_F(MessageBoxTest, EscapeAndTheCloseBoxDoNotCloseIt) {
    QString captionSeen;
    pressKeyInNextModal(Qt::Key_Escape, [&](QWidget* box) {
        captionSeen = box->windowTitle();
        box->close();
        // Still open after Escape and the close request: answer it.
        QTimer::singleShot(20, [] {
            // A failed assertion only leaves this lambda. The click on Yes is what lets dlgmsg
            // return, with 1.
            ASSERT_TRUE(msgbox::dlgbox().isVisible());
            msgbox::dlgbox().Command2->click();
        });
    });
    EXPECT_EQ(dlgmsg("Sure?", 1, "Confirm Exit"), 1);
    EXPECT_EQ(captionSeen, "Confirm Exit");
}

// Texts of up to 79 characters get a line break in front and 12 points; from 80 on the text stands
// alone at 10 points. An empty text counts as short, so its caption is just the line break.
TEST_F(MessageBoxTest, ShortMessagesStartOnTheSecondLineAtTwelvePoints) {
    struct {
        int length;
        double points;
        bool lineBreak;
    } cases[] = {{79, 12, true}, {80, 10, false}, {0, 12, true}};
    for (const auto& c : cases) {
        QString caption;
        double points = 0;
        answerNextModal("OK", {}, [&](QWidget*) {
            caption = msgbox::dlgbox().Label1->Caption();
            points = msgbox::dlgbox().Label1->font().pointSizeF();
        });
        const QString text(c.length, 'x');
        dlgmsg(text, 0, "Error");
        EXPECT_EQ(caption, c.lineBreak ? "\r\n" + text : text) << c.length;
        EXPECT_DOUBLE_EQ(points, c.points) << c.length;
    }
}

TEST_F(MessageBoxTest, MarkupIsShownAsPlainText) {
    // Starts with the wrong format, so the test also fails if the lambda never runs.
    Qt::TextFormat format = Qt::RichText;
    answerNextModal("OK", {}, [&](QWidget*) { format = msgbox::dlgbox().Label1->textFormat(); });
    dlgmsg("<b>Song.mid</b>", 0, "Error");
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(MessageBoxTest, ASecondRequestWaitsAndEachCallGetsItsOwnAnswer) {
    cantivo::int16 second = 99;
    QString secondText, firstTextWhileWaiting;
    // While the first box is open, a timer asks for a second box. It waits for the first to
    // close, leaves the first box's text alone, and each call gets its own box's answer.
    QTimer::singleShot(10, [&] {
        // This timer must be set before the dlgmsg call below it, which blocks; otherwise nothing
        // would be left to answer the first box.
        QTimer::singleShot(20, [&] {
            firstTextWhileWaiting = msgbox::dlgbox().Label1->Caption();
            // The second box opens once the first has closed, so its answer is arranged before the
            // click on No.
            answerNextModal("Yes", {},
                            [&](QWidget*) { secondText = msgbox::dlgbox().Label1->Caption(); });
            msgbox::dlgbox().Command3->click();
        });
        second = dlgmsg("Second", 1, "Two");
    });
    const cantivo::int16 first = dlgmsg("First", 1, "One");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(firstTextWhileWaiting, "\r\nFirst");
    EXPECT_EQ(secondText, "\r\nSecond");
}

// A typed text is returned as typed, OK alone returns the default, and Cancel returns an empty
// string even after typing.
TEST_F(MessageBoxTest, InputBoxSelectsTheDefaultAndCancelGivesEmpty) {
    bool allSelected = false;
    answerNextModal("OK", "N", [&](QWidget*) {
        auto& box = msgbox::txtbox();
        allSelected = box.Text1->SelText() == "Song.mid";
    });
    EXPECT_EQ(txtinput("New name:", "Rename", "Song.mid"), "N");
    EXPECT_TRUE(allSelected);
    EXPECT_EQ(state.curwin, 1);

    answerNextModal("OK");
    EXPECT_EQ(txtinput("New name:", "Rename", "Song.mid"), "Song.mid");

    answerNextModal("Cancel", "typed");
    EXPECT_EQ(txtinput("New name:", "Rename", "Song.mid"), "");
}

// Closing the window differs from Cancel: it ends the box and returns the default.
TEST_F(MessageBoxTest, InputBoxIgnoresEscapeAndCloseKeepsTheDefault) {
    pressKeyInNextModal(Qt::Key_Escape, [](QWidget*) {
        QTimer::singleShot(20, [] {
            ASSERT_TRUE(msgbox::txtbox().isVisible());
            msgbox::txtbox().close();
        });
    });
    EXPECT_EQ(txtinput("New name:", "Rename", "Keep.mid"), "Keep.mid");
}

} // namespace
