// The options dialog itself: loading, change flags, number boxes, the tray-or-taskbar rule, the
// kill commands and the keys that close it.
#include "optionsfixture.h"

#include "core/tips.h"
#include "platform/forms/label.h"
#include "platform/fs/fs.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWhatsThis>

#include <functional>

namespace {

using cantivo::Form2;
using cantivo::state;
using testsupport::OptionsTest;

// Each row types texts into the two number boxes, presses OK and compares what reaches state. For
// the preview time "59" is kept while "0" and "60" both become 5, as does an empty box. For the
// delay "75" is cut to 60, and "3.5.1" is read up to its second point, giving 3.5. A delay of "0"
// or an empty one switches autodelay off and leaves 2 as the time.
TEST_F(OptionsTest, OkCorrectsNumbersOutOfRange) {
    const struct {
        QString preview;
        int previewtime;
        bool delayChecked;
        QString delay;
        int autodelay;
        double autodelaytime;
    } cases[] = {
        {"", 5, true, "75", 1, 60}, {"0", 5, true, "1.5", 1, 1.5}, {"1", 1, true, "0", 0, 2},
        {"59", 59, true, "", 0, 2}, {"60", 5, false, "9", 0, 2},   {"7", 7, true, "3.5.1", 1, 3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preview.toStdString() + " / " + c.delay.toStdString());
        // OK wrote the previous row's result into state, so both values are set anew. Otherwise
        // the 1.5 stored by the second row would still be there in the third, which expects 2.
        state.autodelay = 0;
        state.autodelaytime = 2;
        Form2& d = open();
        d.Text2->setText(c.preview);
        // The delay text is filled in even when this box is off: in the fifth row "9" is a valid
        // number, but with Check4 unchecked autodelay must stay 0 and the time 2.
        d.Check4->setValue(c.delayChecked ? 1 : 0);
        d.Text1->setText(c.delay);
        ok();
        EXPECT_EQ(state.previewtime, c.previewtime);
        EXPECT_EQ(state.autodelay, c.autodelay);
        EXPECT_DOUBLE_EQ(state.autodelaytime, c.autodelaytime);
    }
}

// Sends real key events, so that the filtering and the length limits of the boxes take part. The
// preview box drops letters and the point and stops at two characters, so "a1.2" ends as "12". The
// delay box takes a point and stops at eight characters.
TEST_F(OptionsTest, NumberBoxesTakeOnlyTheirCharacters) {
    const struct {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"preview", "a1.2", "12"},
        {"preview", "123", "12"},
        {"delay", "1.5s", "1.5"},
        {"delay", "123456789", "12345678"},
        {"delay", "2\b7", "7"},
        // Delete is an editing key, not a typed character: "<" moves the cursor left.
        {"delay", "1.5<<\x7f", "15"},
        {"preview", "12<<\x7f", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        Form2& d = open();
        forms::TextBox* box = std::string(c.box) == "preview" ? d.Text2 : d.Text1;
        // A disabled widget gets no keys, and loading may have disabled the box for the current
        // mode, so it is enabled by hand.
        box->setEnabled(true);
        // The expected text is the whole content of the box, so the number that loading put there
        // has to go first.
        box->setText(QString());
        box->setFocus();
        for (const char ch : std::string(c.typed)) {
            // Three characters in the table stand for editing keys. With "1.5<<" the cursor goes
            // from the end to just before the point; Delete then removes the point and leaves
            // "15". With "12<<" it stands before the 1, and "2" is left.
            if (ch == '\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else if (ch == '<')
                QTest::keyClick(box, Qt::Key_Left);
            else if (ch == '\x7f') // as X11 delivers it: with the character 127
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(0x7f)),
                                    Qt::NoModifier);
            else
                QTest::keyClicks(box, QString(QChar(ch)));
        }
        EXPECT_EQ(box->Text(), c.shown);
        cancel();
    }
}

// With playmode 0 and autodelay 0 both boxes load disabled, which gives a box of each kind to
// compare with its own enabled look.
TEST_F(OptionsTest, DisabledNumberBoxesLookDisabled) {
    state.playmode = 0;
    state.autodelay = 0;
    Form2& d = open();
    for (forms::TextBox* box : {d.Text1, d.Text2}) {
        ASSERT_FALSE(box->Enabled());
        // Grabs the box anew at each call, so the same lambda reads the background before and
        // after the box is enabled.
        const auto middle = [box] {
            return box->grab().toImage().pixelColor(box->width() / 2, box->height() / 2);
        };
        EXPECT_NE(middle(), QColor(Qt::white));
        box->setEnabled(true);
        EXPECT_EQ(middle(), QColor(Qt::white));
    }
    cancel();
}

// Opens the dialog once for each play mode and compares the selected option and the enabled
// controls. Mode 3 has no option of its own: nothing is selected, yet the preview box and Check6
// are enabled as in mode -1. A stored preview time of 0 is shown as 5, and the delay is shown
// although its box is disabled.
TEST_F(OptionsTest, LoadingShowsTheOptionsAndTheirDependentControls) {
    const struct {
        cantivo::int32 playmode;
        const char* option;
        bool reverse, preview, continuous;
    } cases[] = {
        {0, "Random", false, false, true},  {1, "Alpha", true, false, true},
        {2, "Manual", false, false, false}, {-1, "Preview", false, true, true},
        {3, "", false, true, true},
    };
    state.autodelaytime = 2.5;
    state.previewtime = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playmode);
        state.playmode = c.playmode;
        Form2& d = open();
        // Collects the captions of all selected options, so one comparison covers both faults: two
        // selected options would give a joined text such as "RandomAlpha", and none gives an empty
        // one.
        QString selected;
        for (forms::OptionButton* o : {d.Option1, d.Option2, d.Option3, d.Option6})
            if (o->Value())
                selected += o->Caption();
        EXPECT_EQ(selected, c.option);
        EXPECT_EQ(d.Check7->Enabled(), c.reverse);
        EXPECT_EQ(d.Text2->Enabled(), c.preview);
        EXPECT_EQ(d.Check6->Enabled(), c.continuous);
        EXPECT_EQ(d.Text1->Text(), "2.5");
        EXPECT_EQ(d.Text2->Text(), "5");
        EXPECT_FALSE(d.Text1->Enabled());
        // Choosing another mode sets the enabled states of that mode.
        d.Option3->setValue(true);
        // The three states are joined with "or", so the check fails as soon as one of the controls
        // is still enabled.
        EXPECT_FALSE(d.Check7->Enabled() || d.Text2->Enabled() || d.Check6->Enabled());
        d.Option6->setValue(true);
        EXPECT_TRUE(d.Text2->Enabled() && d.Check6->Enabled() && !d.Check7->Enabled());
        cancel();
    }
}

// The flags are members of the form object, which outlives its window, so they can still be read
// through the same reference after closing and after reopening. The test changes nearly every kind
// of option, closes without OK, and then looks at the stored options, the flags and the window
// position.
TEST_F(OptionsTest, ChangeFlagsOutliveTheWindowAndLoadingClearsEightOfThem) {
    state.showtray = 1;
    state.showbar = 0;
    state.showtips = 0;
    Form2& d = open();
    // Loading with the tray icon on sets its flag although nothing changed.
    EXPECT_EQ(d.traychg, 1);
    EXPECT_EQ(d.barchg, 0);
    EXPECT_EQ(d.tooltipchg, 0);
    d.Option2->setValue(true);
    flip(d.Check6);
    d.Option9->setValue(true);
    flip(d.Check10);
    flip(d.Check9);
    flip(d.Check12);
    d.Option11->setValue(true);
    flip(d.Check5);
    flip(d.Check14);
    flip(d.Check17);
    // Moves the window before it is closed, because the position is stored even when the options
    // are dropped.
    d.Move(1500, 900);
    // The close box works as Cancel.
    d.close();
    EXPECT_FALSE(d.Loaded());
    // Option2 stands for mode 1, so the 2 here shows that the choice was not taken over. The
    // options below must keep their old values in the same way.
    EXPECT_EQ(state.playmode, 2);
    EXPECT_EQ(state.display, 0);
    EXPECT_EQ(state.extended, 1);
    EXPECT_EQ(state.showbar, 0);
    EXPECT_EQ(state.playlistmode, 0);
    EXPECT_EQ(state.f2left, 1500);
    EXPECT_EQ(state.f2top, 900);
    EXPECT_EQ(state.curwin, 1);
    // One table serves two passes: each lambda reads its flag from the form, first after Cancel
    // and then after the next opening.
    const struct {
        const char* flag;
        std::function<int(const Form2&)> value;
        int afterCancel, afterNextOpening;
    } flags[] = {
        {"modechg", [](const Form2& f) { return f.modechg; }, 1, 0},
        {"contchg", [](const Form2& f) { return f.contchg; }, 1, 0},
        {"colorchg", [](const Form2& f) { return f.colorchg; }, 1, 0},
        {"largechg", [](const Form2& f) { return f.largechg; }, 1, 0},
        {"mediachg", [](const Form2& f) { return f.mediachg; }, 1, 0},
        {"lowerchg", [](const Form2& f) { return f.lowerchg; }, 1, 0},
        {"basechg", [](const Form2& f) { return f.basechg; }, 1, 0},
        {"tipstartchg", [](const Form2& f) { return f.tipstartchg; }, 1, 0},
        {"tooltipchg", [](const Form2& f) { return f.tooltipchg; }, 1, 1},
        {"barchg", [](const Form2& f) { return f.barchg; }, 1, 1},
        {"traychg", [](const Form2& f) { return f.traychg; }, 1, 1},
    };
    for (const auto& f : flags)
        EXPECT_EQ(f.value(d), f.afterCancel) << f.flag << " after Cancel";
    // Loading clears the first eight flags of the table. It leaves tooltipchg and barchg at 1. The
    // 1 in traychg would come back in any case, since showtray is still 1 and loading sets the
    // flag for that.
    open();
    for (const auto& f : flags)
        EXPECT_EQ(f.value(d), f.afterNextOpening) << f.flag << " after the next opening";
    EXPECT_EQ(d.Left(), 1500);
    EXPECT_EQ(d.Top(), 900);
}

// Each round brings one of the two boxes into the state of being the last one checked and then
// switches it off. The message must appear, the box must be checked again, and its change flag
// must be set all the same.
TEST_F(OptionsTest, TrayIconOrTaskbarButtonStaysChecked) {
    for (forms::CheckBox* Form2::*box : {&Form2::Check16, &Form2::Check17}) {
        state.showtray = 1;
        state.showbar = 0;
        Form2& d = open();
        forms::CheckBox* clicked = d.*box;
        if (clicked == d.Check17) {
            // The taskbar box is switched on before the tray box goes off. In the other order both
            // would be off for a moment and the message would come up before an answer is waiting
            // for it.
            d.Check17->setValue(1);
            d.Check16->setValue(0);
        }
        // Loading with the tray icon on has set traychg, and the swap above may set flags too.
        // Clearing both makes sure that a 1 found below comes from the refused change.
        d.traychg = d.barchg = 0;
        QString message;
        // The answer is prepared before the box is changed, because the change does not return
        // until the message is closed. The text is read from state while the message is still up.
        testsupport::answerNextModal("OK", {}, [&](QWidget*) { message = state.dlgtext; });
        clicked->setValue(0);
        EXPECT_EQ(message, "One or both of these items must be checked");
        EXPECT_EQ(clicked->Value(), 1);
        EXPECT_EQ(clicked == d.Check16 ? d.traychg : d.barchg, 1);
        cancel();
    }
}

// The rule is checked again on OK, since no click has triggered it here. The taskbar button is the
// one that is switched on as the way out; the tray icon stays off.
TEST_F(OptionsTest, OkKeepsTheWindowReachableWhenBothWereOff) {
    // The settings file can hold 0 for both; the dialog opens without a word.
    state.showtray = 0;
    state.showbar = 0;
    Form2& d = open();
    EXPECT_EQ(d.Check16->Value() + d.Check17->Value(), 0);
    QString message;
    testsupport::answerNextModal("OK", {}, [&](QWidget*) { message = state.dlgtext; });
    ok();
    EXPECT_EQ(message, "One or both of these items must be checked");
    EXPECT_EQ(state.showbar, 1);
    EXPECT_EQ(state.showtray, 0);
}

TEST_F(OptionsTest, TipsAtStartupGoToTheTipsFile) {
    // Two rounds, each turning the value around, so both "T" and "F" are written whatever the file
    // held at first.
    for (int i = 0; i < 2; ++i) {
        Form2& d = open();
        const int wanted = 1 - d.Check5->Value();
        d.Check5->setValue(wanted);
        ok();
        // Reads the file directly. Opening the dialog again on the next line then shows that
        // loading finds the same value, so writing and reading are checked separately.
        EXPECT_EQ(cantivo::readini(cantivo::tipsFile(), "TIP", "START"), wanted ? "T" : "F");
        EXPECT_EQ(open().Check5->Value(), wanted);
        cancel();
    }
}

// The kill commands, answered as the test says; the message each shows at its end.
class KillTest : public OptionsTest {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }
    // Runs the command; answers the question with `answer` (nothing when there is none) and
    // the closing message with OK. Returns the last message shown.
    QString kill(forms::CommandButton* Form2::*button, const QString& answer) {
        // Every message shown overwrites this text. After "Yes" it therefore ends as the closing
        // message, and after "No" it still holds the question.
        QString last;
        auto seen = [&last](QWidget*) { last = state.dlgtext; };
        if (!answer.isEmpty()) {
            // The answer to the closing message is prepared from within the question, and only for
            // "Yes". After "No" no second message comes, and an answer left waiting would catch
            // the dialog of a later step.
            testsupport::answerNextModal(answer, {}, [&, seen](QWidget* w) {
                seen(w);
                if (answer == "Yes")
                    testsupport::answerNextModal("OK", {}, seen);
            });
        } else {
            testsupport::answerNextModal("OK", {}, seen);
        }
        (open().*button)->press();
        return last;
    }
};

TEST_F(KillTest, DeletesTheFolderSideFilesAndCountsThoseThatStay) {
    for (const char* name : {"Aria.nte", "Bolero.NTE", "Canon.nte", "Aria.vol", "Canon.vol"})
        write(name);
    fs::InputFile held;
    // Linux itself would let an open file be deleted, but one held open through fs::InputFile has
    // to stay. That makes Canon.nte the one file counted below.
    ASSERT_TRUE(held.open(path("Canon.nte")).ok);
    EXPECT_EQ(kill(&Form2::Command5, "Yes"), "1 file could not be deleted.");
    EXPECT_FALSE(exists("Aria.nte"));
    EXPECT_FALSE(exists("Bolero.NTE"));
    EXPECT_TRUE(exists("Canon.nte"));
    EXPECT_TRUE(exists("Aria.vol"));
    held.close();
    EXPECT_EQ(kill(&Form2::Command6, "Yes"), "Deletion Complete.");
    EXPECT_FALSE(exists("Aria.vol") || exists("Canon.vol"));
    // Nothing is left to delete by now, and that is reported as complete, not as an error.
    EXPECT_EQ(kill(&Form2::Command6, "Yes"), "Deletion Complete.");
}

// After "No" the helper returns the question itself, so its opening words can be checked. In
// playlist mode no question comes, only the refusal, and at the end both files must still be
// there.
TEST_F(KillTest, DeletesNothingWithoutYesOrInPlaylistMode) {
    write("Aria.nte");
    write("Aria.vol");
    EXPECT_TRUE(kill(&Form2::Command5, "No").startsWith("You are about to kill all notes"));
    EXPECT_TRUE(kill(&Form2::Command6, "No").startsWith("You are about to kill all volume"));
    state.playlistmode = 1;
    for (auto button : {&Form2::Command5, &Form2::Command6})
        EXPECT_EQ(kill(button, {}), "This command only works in the folder-based mode.  Switch "
                                    "to that mode and try again.");
    EXPECT_TRUE(exists("Aria.nte") && exists("Aria.vol"));
}

// Both keys close the dialog after Check10 was flipped: Escape drops the change, so extended stays
// 1, and Return stores it as 0. Escape has to come first, because it leaves the 1 from which the
// Return row also starts.
TEST_F(OptionsTest, OptionsButtonOpensTheDialogModalAndItsKeysCloseIt) {
    state.extended = 1;
    const struct {
        Qt::Key key;
        int extendedAfter;
    } cases[] = {{Qt::Key_Escape, 1}, {Qt::Key_Return, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        bool wasModal = false;
        // Prepared before the button is pressed, since the press returns only once the modal
        // dialog is closed. Comparing the widget with the dialog shows that no other window was
        // the modal one.
        testsupport::pressKeyInNextModal(c.key, [&](QWidget* w) {
            wasModal = w == &dialog();
            flip(dialog().Check10);
        });
        form->Command1->press();
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(dialog().Loaded());
        EXPECT_EQ(state.curwin, 1);
        EXPECT_EQ(state.extended, c.extendedAfter);
    }
}

} // namespace

// Clicks the same control twice, once in help mode and once after it. The first click must leave
// the change flag at 0 and end the mode; the second must set the flag to 1. Loading clears these
// three flags, so each row starts from 0.
TEST_F(OptionsTest, HelpModeTurnsTheNextClickIntoHelp) {
    const struct {
        const char* control;
        std::function<QWidget*(Form2&)> widget;
        std::function<int(Form2&)> changed;
    } cases[] = {
        {"Large Display", [](Form2& d) { return d.Check10; }, [](Form2& d) { return d.largechg; }},
        {"Red", [](Form2& d) { return d.Option9; }, [](Form2& d) { return d.colorchg; }},
        {"Alpha", [](Form2& d) { return d.Option2; }, [](Form2& d) { return d.modechg; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Form2& d = open();
        QTest::mouseClick(d.Command4, Qt::LeftButton);
        ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
        // The help pointer over a control that has a topic, the "no" pointer elsewhere.
        QTest::mouseMove(d.Label5);
        // There is no override cursor unless help mode has set one, and the next line reads
        // through the pointer, so the test has to stop here if it is null.
        ASSERT_TRUE(QApplication::overrideCursor());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        QTest::mouseMove(c.widget(d));
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
        QTest::mouseClick(c.widget(d), Qt::LeftButton);
        EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
        EXPECT_EQ(c.changed(d), 0);
        // Out of help mode the same click changes the option.
        QTest::mouseClick(c.widget(d), Qt::LeftButton);
        EXPECT_EQ(c.changed(d), 1);
        cancel();
    }
}
