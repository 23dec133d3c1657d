/*
 * Works the main window's commands for help, the about box, hiding and quitting, mostly by
 * pressing their buttons. Each test first creates the main window with makeForm. Where a command
 * opens a modal window, its answer is set up beforehand, since the command does not return until
 * that window is closed.
 */
#include "mainwindow/form1fixture.h"

#include "core/help.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpwindow.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/commandbutton.h"
#include "support/modalanswer.h"
#include "support/modalsequence.h"
#include "support/qtprinters.h"

#include <QTextBrowser>
#include <QTextDocument>

namespace {

using cantivo::state;
using testsupport::Form1Test;

TEST_F(Form1Test, HelpOpensTheHelpDocumentAtItsContentsAndAtEachTopic) {
    makeForm();
    form->Command10->press();
    cantivo::HelpWindow& help = cantivo::helpwindow();
    ASSERT_TRUE(help.isVisible());
    EXPECT_EQ(help.browser()->source().toLocalFile(), platform::AppPath() + "cantivo.html");
    EXPECT_EQ(help.anchor(), "contents");
    EXPECT_TRUE(help.browser()->document()->toPlainText().contains("Contents"));
    // The topics the options dialog asks for are anchors of the document.
    const QString html = help.browser()->document()->toHtml();
    // The anchor is the topic number as text. The document is searched for it as well, for example
    // for name="2001", so a topic that is asked for but has no place in the text fails.
    for (int topic : {2001, 2004, 8500, 8590, 7747, 1032}) {
        cantivo::showhelp(topic);
        EXPECT_EQ(help.anchor(), QString::number(topic));
        EXPECT_TRUE(html.contains("name=\"" + QString::number(topic) + "\"")) << topic;
    }
    cantivo::closehelp();
    EXPECT_FALSE(help.isVisible());
}

TEST_F(Form1Test, TheAboutBoxOpensWhereItWasLastClosed) {
    makeForm();
    testsupport::answerNextModal("OK", {}, [&](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), "About Cantivo");
        // Moved while the box is open; closing it with OK then stores this place in the shared
        // state.
        cantivo::form5().Move(900, 600);
    });
    cantivo::showaboutbox();
    EXPECT_EQ(state.f5left, 900);
    EXPECT_EQ(state.f5top, 600);
    EXPECT_EQ(state.curwin, 1);
    int left = 0, top = 0;
    // The place is read while the box is open, since showaboutbox returns only after it has
    // closed. The zeros set above would fail the checks if this never ran.
    testsupport::answerNextModal("OK", {}, [&](QWidget*) {
        left = cantivo::form5().Left();
        top = cantivo::form5().Top();
    });
    cantivo::showaboutbox();
    EXPECT_EQ(left, 900);
    EXPECT_EQ(top, 600);
}

TEST_F(Form1Test, HideMinimizesWhereAHiddenWindowCouldNotComeBack) {
    makeForm();
    for (const cantivo::int16 showbar : {0, 1}) {
        state.showbar = showbar;
        // The first round leaves the window minimized, so it is put back to normal; otherwise the
        // second round would pass without the button doing anything.
        form->setState(forms::WindowState::Normal);
        form->Show();
        form->Command11->press();
        // Without a tray icon only the taskbar button brings the window back.
        EXPECT_EQ(form->State(), forms::WindowState::Minimized) << showbar;
    }
}

TEST_F(Form1Test, QuitClosesTheMainWindowUnlessTheQuestionIsAnsweredNo) {
    makeForm(true);
    state.confirmexit = 1;
    // One "No" is set up for one question, and the log records the title of each box that was
    // answered.
    const auto log = testsupport::answerInTurn({{"No"}});
    form->Command2->press();
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ(log->at(0).title, "Confirm Exit");
    EXPECT_TRUE(form->Loaded());
    // With the question switched off, quitting goes straight to the end of the program, which the
    // test sees as an exception.
    state.confirmexit = 0;
    // Called directly: the end of the program must not unwind through the button's signal.
    EXPECT_THROW(form->Command2_Click(), testsupport::ProgramEnded);
}

} // namespace
