// What "OK" changes in the main window: colours, layouts, animation, presets, and that the
// main window waits for it.
#include "optionsfixture.h"

#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/image.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/timer.h"
#include "support/qtprinters.h"

#include <QTest>
#include <QTimer>

namespace {

using cantivo::Form2;
using cantivo::state;
using testsupport::OptionsTest;

TEST_F(OptionsTest, ColourChoiceRecoloursTheTimeDisplay) {
    form->File1->Clear();
    const struct {
        forms::OptionButton* Form2::*option;
        int display;
        QColor colour;
    } cases[] = {
        {&Form2::Option9, 2, QColor(0xFF, 0x00, 0x00)},
        {&Form2::Option8, 1, QColor(0xFF, 0x99, 0x00)},
        {&Form2::Option7, 0, QColor(0x00, 0xFF, 0x00)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        (open().*c.option)->setValue(true);
        ok();
        EXPECT_EQ(state.display, c.display);
        EXPECT_EQ(shownTime(), "00:00");
        // Each colour has ten digit pictures in a row: display 0 uses 1 to 10, display 1 uses 11
        // to 20 and display 2 uses 21 to 30.
        for (int index : digitIndexes()) {
            EXPECT_GE(index, c.display * 10 + 1);
            EXPECT_LE(index, c.display * 10 + 10);
        }
        // This list has four pictures for each colour, so the expected first ones are 1, 5 and 9.
        EXPECT_EQ(indexIn(*form->ImageList2, form->Image1->Picture()), c.display * 4 + 1);
        for (const forms::Label* l : {form->Label5, form->Label2, form->Label10})
            EXPECT_EQ(l->ForeColor(), c.colour);
        EXPECT_EQ(form->Text1->palette().color(QPalette::Text), c.colour);
    }
}

TEST_F(OptionsTest, LargeDisplayChoiceChangesTheLayoutAtOnce) {
    // Starting from the large layout makes the first flip of Check10 lead to 0 and the second back
    // to 1, the order of the cases.
    state.extended = 1;
    form->applyLargeOrNormalLayout();
    form->Text1->setText("Song text");
    const struct {
        int extended, width, listWidth, findWidth;
        bool songText;
    } cases[] = {{0, 6500, 3510, 3015, false}, {1, 9000, 6030, 5535, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extended);
        flip(open().Check10);
        ok();
        EXPECT_EQ(state.extended, c.extended);
        EXPECT_EQ(form->Width(), c.width);
        EXPECT_EQ(form->Height(), 6510);
        for (const forms::Geometry* list :
             std::initializer_list<const forms::Geometry*>{form->Drive1, form->Dir1, form->File1})
            EXPECT_EQ(list->Width(), c.listWidth);
        EXPECT_EQ(form->text2->Width(), c.findWidth);
        EXPECT_EQ(form->Text1->Visible(), c.songText);
        EXPECT_EQ(form->Label7->Visible(), c.songText);
        // The song text is gone after the change to the small layout and does not return with the
        // large one.
        EXPECT_EQ(form->Text1->Text(), "");
    }
}

TEST_F(OptionsTest, AnimationOffShowsTheFirstPictureAndTheTimerRunsOn) {
    form->Timer4->setEnabled(true);
    flip(open().Check11);
    ok();
    EXPECT_EQ(state.animated, 0);
    EXPECT_TRUE(form->Timer4->Enabled());
    // Equal cache keys mean that both are the same picture data, not merely pictures that look
    // alike.
    EXPECT_EQ(form->Image2->Picture().cacheKey(), form->ImageList3->ListImages(1).cacheKey());
}

TEST_F(OptionsTest, PathOnlyPresetsForgetTheirSongsAtEveryOk) {
    state.presetpathonly = 1;
    for (int round = 0; round < 2; ++round) {
        // The song is put back in each round. In the second one the option was on already, so the
        // clearing does not depend on switching it on.
        state.presetpath[3] = dir.path();
        state.presetfile[3] = "Aria.mid";
        open();
        ok();
        EXPECT_EQ(state.presetpathonly, 1);
        EXPECT_EQ(state.presetpath[3], dir.path());
        EXPECT_EQ(state.presetfile[3], "");
    }
    open().Option4[2]->setValue(true);
    ok();
    EXPECT_EQ(state.presetpathonly, 0);
}

TEST_F(OptionsTest, ResetChoiceIsStoredAndItsFileTested) {
    const struct {
        int option;
        cantivo::int32 resettype;
    } cases[] = {{1, 1}, {2, 2}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resettype);
        // Set to 0 before each case, so the 1 expected below must come from this "OK", also for
        // the choice that stores 0.
        state.resetfileok = 0;
        open().Option5[static_cast<size_t>(c.option)]->setValue(true);
        ok();
        EXPECT_EQ(state.resettype, c.resettype);
        EXPECT_EQ(state.resetfileok, 1);
    }
}

TEST_F(OptionsTest, MainWindowTakesNoClicksUntilOkHasFinished) {
    playing(1);
    ASSERT_EQ(form->Check1->Value(), 1);
    open();
    // The checks in the timer's lambda count for nothing if it does not run, so this flag is
    // tested afterwards.
    bool clickedDuringOk = false;
    // Runs in the first yield of "OK", after the dialog has gone and the main window shows.
    QTimer::singleShot(0, [&] {
        clickedDuringOk = true;
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(dialog().isVisible());
        // The click and the key press are both sent while "OK" is still at work; either could
        // change the check box if the window took input.
        QTest::mouseClick(form->Check1, Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_Space);
    });
    flip(dialog().Check6);
    ok();
    ASSERT_TRUE(clickedDuringOk);
    EXPECT_EQ(form->Check1->Value(), 1);
    // The same click works once "OK" is done, which shows that the earlier one was held off and
    // had not simply missed the box.
    QTest::mouseClick(form->Check1, Qt::LeftButton);
    EXPECT_EQ(form->Check1->Value(), 0);
}

} // namespace
