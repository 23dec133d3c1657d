/*
 * Checks the place, visibility and enabled state of the main window's controls after its layout
 * routines, and also its tooltips and its answer to resizing and minimizing. The window is built
 * without its start-up load, and where a routine depends on an option in the shared state, the
 * test sets that option before the call. Control positions are in twips, 15 to a pixel in these
 * numbers, while Qt's own sizes are in pixels. Several tests switch an arrangement and then switch
 * back, because the routines work on the same controls and each must undo what the other changed.
 */
#include "form1fixture.h"

#include "media/mci/mmcontrol.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/listbox.h"
#include "platform/forms/panel.h"
#include "platform/forms/slider.h"
#include "platform/forms/textbox.h"
#include "platform/forms/togglebutton.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using cantivo::state;
using testsupport::Form1Test;

// One row of a table of expected places, in twips. Geometry is the common type that lets different
// kinds of control share a table; the pointer does not own the control.
struct Place {
    const char* name;
    const forms::Geometry* control;
    int left, top, width, height;
};

// Uses EXPECT so that one misplaced control does not hide the others. The name is added to each
// message because all rows fail at the same source lines.
void expectPlaces(const std::vector<Place>& places) {
    for (const auto& p : places) {
        EXPECT_EQ(p.control->Left(), p.left) << p.name;
        EXPECT_EQ(p.control->Top(), p.top) << p.name;
        EXPECT_EQ(p.control->Width(), p.width) << p.name;
        EXPECT_EQ(p.control->Height(), p.height) << p.name;
    }
}

TEST_F(Form1Test, LargeDisplayPlacesEveryControl) {
    auto& f = makeForm();
    // The layout routine chooses between large and normal by this value, so it is set before the
    // call.
    state.extended = 1;
    f.applyLargeOrNormalLayout();
    // In twips: 9000 / 15 is 600 pixels across and 6510 / 15 is 434 down, the figures the pixel
    // checks below start from.
    EXPECT_EQ(f.Width(), 9000);
    EXPECT_EQ(f.Height(), 6510);
    // 9000 x 6510 twips is the outer size: the inside is that less a classic frame, as the
    // offscreen platform reports none.
    EXPECT_EQ(f.width(), 600 - 8);
    EXPECT_EQ(f.height(), 434 - 27);
    expectPlaces({
        {"Image2", f.Image2, 120, 165, 2400, 540},
        {"Command14", f.Command14, 1985, 1100, 615, 270},
        {"SSPanel1", f.SSPanel1, 120, 1100, 1815, 645},
        {"Tens", f.Tens, 120, 125, 375, 405},
        {"Hundredths", f.Hundredths, 1320, 125, 375, 405},
        {"Slider2", f.Slider2, 2025, 1410, 300, 1305},
        {"Slider3", f.Slider3, 2250, 1410, 300, 1305},
        {"SSCommand1", f.SSCommand1, 120, 1830, 570, 470},
        {"MMControl1", f.MMControl1, 660, 1820, 1280, 480},
        {"Slider1", f.Slider1, 150, 2415, 1875, 570},
        {"Check1", f.Check1, 2280, 2720, 270, 270},
        {"Shape2", f.Shape2, 250, 3110, 2175, 1455},
        {"Label4", f.Label4, 960, 930, 1095, 255},
        {"Command21", f.Command21, 1830, 5655, 620, 375},
        {"Drive1", f.Drive1, 2745, 120, 6030, 315},
        {"Dir1", f.Dir1, 2760, 480, 6030, 1215},
        {"text2", f.text2, 3240, 1760, 5535, 285},
        {"File1", f.File1, 2745, 2040, 6030, 2205},
        {"Frame2", f.Frame2, 2760, 4280, 3495, 855},
        {"Text1", f.Text1, 6360, 4650, 2415, 1340},
        {"Command12", f.Command12, 5340, 5640, 930, 375},
        {"preset(1)", f.preset[1], 600, 210, 300, 255},
        {"preset(12)", f.preset[12], 2400, 530, 300, 255},
    });
    EXPECT_TRUE(f.Text1->Visible());
    EXPECT_TRUE(f.Label7->Visible());
    // This button belongs to the compact layout. Here it must be disabled as well as hidden.
    EXPECT_FALSE(f.Command19->Visible());
    EXPECT_FALSE(f.Command19->Enabled());
}

TEST_F(Form1Test, ElevenEtchedLinesFromLineOneToTwelveWithoutATenth) {
    auto& f = makeForm();
    f.applyFolderArrangement();
    QStringList names;
    // The pattern is anchored at both ends, so a child whose name merely starts with Line is left
    // out. The search also goes into nested children.
    for (const QWidget* l : f.findChildren<QWidget*>(QRegularExpression("^Line[0-9]+$"))) {
        names << l->objectName();
        EXPECT_NE(dynamic_cast<const forms::Line*>(l), nullptr);
        // The window is never shown in this test, so isVisible would be false for every line.
        // isVisibleTo asks whether the line would show if the window did.
        EXPECT_TRUE(l->isVisibleTo(&f)) << l->objectName().toStdString();
    }
    // Sorts by the number after the four letters of Line. Sorted as text, Line11 would come before
    // Line2.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.mid(4).toInt() < b.mid(4).toInt();
    });
    EXPECT_EQ(names, (QStringList{"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7",
                                  "Line8", "Line9", "Line11", "Line12"}));
}

// Goes to the normal layout and back to the large one, since the second call must widen the lists
// from 3510 to 6030 again and bring the info box back.
TEST_F(Form1Test, NormalLayoutNarrowsTheListsAndHidesTheInfoBox) {
    auto& f = makeForm();
    state.extended = 0;
    f.applyLargeOrNormalLayout();
    EXPECT_EQ(f.Width(), 6500);
    // The element type is spelled out because the three pointers have different types, from which
    // no common one could be deduced.
    for (const forms::Geometry* list :
         std::initializer_list<const forms::Geometry*>{f.Drive1, f.Dir1, f.File1})
        EXPECT_EQ(list->Width(), 3510);
    EXPECT_EQ(f.text2->Width(), 3015);
    EXPECT_FALSE(f.Text1->Visible());
    EXPECT_FALSE(f.Label7->Visible());
    state.extended = 1;
    f.applyLargeOrNormalLayout();
    EXPECT_EQ(f.File1->Width(), 6030);
    EXPECT_TRUE(f.Text1->Visible());
}

// The buttons stand in two rows, at 3090 and 3400, and three columns, starting at 240, about 980
// and 1670. A height of 300 leaves 10 twips between the rows.
TEST_F(Form1Test, CompactLayoutGridsTheSixButtons) {
    auto& f = makeForm();
    f.applyCompactLayout();
    EXPECT_EQ(f.Width(), 2740);
    EXPECT_EQ(f.Height(), 4140);
    expectPlaces({
        {"Delete", f.Command4, 240, 3090, 745, 300},
        {"Move", f.Command5, 240, 3400, 735, 300},
        {"Next", f.Command19, 1670, 3090, 685, 300},
        {"Quit", f.Command2, 1670, 3400, 685, 300},
        {"Folder", f.Command22, 980, 3090, 685, 300},
        {"Explore", f.Command23, 980, 3400, 685, 300},
    });
    EXPECT_FALSE(f.Shape2->Visible());
    EXPECT_FALSE(f.Label10->Visible());
    EXPECT_FALSE(f.Line1->Visible());
    EXPECT_FALSE(f.Line2->Visible());
    EXPECT_TRUE(f.Command22->Visible());
    EXPECT_TRUE(f.Command23->Visible());
    // Unlike in the large layout, where the same button is hidden.
    EXPECT_TRUE(f.Command19->Visible());
}

// The second half repeats the checks after the way back, so a property that only one of the two
// routines sets would show up here.
TEST_F(Form1Test, PlaylistArrangementAndBack) {
    auto& f = makeForm();
    f.applyPlaylistArrangement();
    EXPECT_TRUE(f.Command13->Visible());
    EXPECT_TRUE(f.Command20->Visible());
    EXPECT_EQ(f.text2->Top(), 720);
    // The song list moves up into the room of the hidden folder and drive lists: its top goes from
    // 2040 to 1010 and its height from 2205 to 3180.
    EXPECT_EQ(f.File1->Top(), 1010);
    EXPECT_EQ(f.File1->Height(), 3180);
    EXPECT_FALSE(f.Dir1->Visible());
    EXPECT_FALSE(f.Drive1->Visible());
    EXPECT_FALSE(f.Frame2->Visible());
    // The caption is emptied as well as the frame hidden, so the folder arrangement has to restore
    // the text too.
    EXPECT_EQ(f.Frame2->Caption(), "");
    EXPECT_TRUE(f.Label14->Visible());
    EXPECT_FALSE(f.Line5->Visible());
    EXPECT_TRUE(f.Image5->Visible());
    for (auto* b : {f.Command4, f.Command5, f.Command18, f.Command24})
        EXPECT_FALSE(b->Enabled());

    f.applyFolderArrangement();
    EXPECT_FALSE(f.Command13->Visible());
    EXPECT_EQ(f.Label8->Top(), 1760);
    EXPECT_EQ(f.File1->Top(), 2040);
    EXPECT_EQ(f.File1->Height(), 2205);
    EXPECT_TRUE(f.Dir1->Visible());
    EXPECT_EQ(f.Frame2->Caption(), "Presets");
    EXPECT_FALSE(f.Label14->Visible());
    for (auto* b : {f.Command4, f.Command5, f.Command18, f.Command24})
        EXPECT_TRUE(b->Enabled());
}

TEST_F(Form1Test, AResizeSnapsBackToTheLayoutSize) {
    auto& f = makeForm();
    state.extended = 1;
    f.applyLargeOrNormalLayout();
    f.Show();
    // Lifts any size limits first. With limits in place Qt could refuse the 300 by 200 request
    // itself, and the window's own return to its size would go untested.
    f.setMinimumSize(0, 0);
    f.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    f.resize(300, 200);
    EXPECT_EQ(f.Width(), 9000);
    EXPECT_EQ(f.Height(), 6510);
    // The outer size: the frame is the one the platform reports for the shown window.
    EXPECT_EQ(f.frameGeometry().size(), QSize(600, 434));
}

TEST_F(Form1Test, MinimizingWithoutATrayIconKeepsTheWindowReachable) {
    auto& f = makeForm();
    // With this option off, the window must not hide itself on minimizing. A minimized Qt window
    // does not count as hidden, so isHidden tells the two apart.
    state.showbar = 0;
    f.Show();
    f.setState(forms::WindowState::Minimized);
    EXPECT_FALSE(f.isHidden());
}

TEST_F(Form1Test, TooltipsFollowTheOption) {
    auto& f = makeForm();
    state.showtips = 1;
    f.settips();
    EXPECT_EQ(f.Command9->ToolTipText(), "Play next song in list");
    EXPECT_EQ(f.Label6->toolTip(), "Length of current song");
    EXPECT_EQ(f.Hundredths->ToolTipText(), "Click to toggle time played/remaining");
    EXPECT_EQ(f.MMControl1->ToolTipText(), "Play, pause, stop controls");
    EXPECT_EQ(f.preset[3]->ToolTipText(), "No Preset");
    // The option is read when settips runs, so the change needs another call. That call must clear
    // the texts set before, while the preset buttons keep theirs either way.
    state.showtips = 0;
    f.settips();
    EXPECT_EQ(f.Command9->ToolTipText(), "");
    EXPECT_EQ(f.text2->ToolTipText(), "");
    EXPECT_EQ(f.preset[3]->ToolTipText(), "No Preset");
}

} // namespace
