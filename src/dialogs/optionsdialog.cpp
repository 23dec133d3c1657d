// The options dialog's window and controls.
#include "optionsdialog.h"

#include "assets/pictures/picturenames.h"
#include "core/windowcodes.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/place.h"
#include "platform/forms/textbox.h"

namespace cantivo {

using forms::place;

namespace {

// White text on dark blue for the window and everything on it but the buttons and text boxes.
void colourDialog(QWidget* w) {
    QPalette p = w->palette();
    // The colour value has blue in its highest byte: 0x800000 is blue 128 with no green or red.
    p.setColor(QPalette::Window, forms::color(0x800000));
    p.setColor(QPalette::WindowText, Qt::white);
    // Must follow the line above, which sets the colour for all states; in the other order
    // disabled text would turn white as well.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0xB0));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void colourNumberBox(forms::TextBox* box) {
    box->setForeColor(Qt::black);
    box->setBackColor(Qt::white);
    // Only typed characters reach the key filter: no pasting through a menu or a drop.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

} // namespace

// Sets up the window alone. The controls do not exist yet, so nothing here may use their pointers;
// buildControls makes them and fills the members.
Form2::Form2() {
    setCaption("Cantivo Options");
    // A close box, which works as "Cancel"; no minimize or maximize button.
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    colourDialog(this);
    Move(0, 0, 6735, 6645);
    OnLoad = [this] { Form_Load(); };
    OnUnload = [this](bool&) { Form_Unload(); };
    Activate = [this] {
        // The object outlives each closing, so an activation that arrives late must not make a
        // closed dialog the current window.
        if (Loaded())
            state.curwin = 2;
    };
    setwindowofcode(2, this);
}

Form2& form2() {
    static Form2* dialog = new Form2;
    return *dialog;
}

void Form2::buildControls() {
    // The topics are keyed by the addresses of the previous controls. A new control could get an
    // old address and with it a wrong topic.
    helpTopics_.clear();
    // Every control is a child of this widget, directly or through a frame, so Qt deletes them all
    // together with it. The control members are then dangling until the next building.
    canvas_ = new QWidget(this);
    // The form's measures are in the same units as Move, while Qt's geometry is in pixels.
    canvas_->setGeometry(0, 0, forms::toPixels(Width()), forms::toPixels(Height()));
    Image1 = place<forms::Image>(canvas_, 180, 135, 4695, 825);
    Image1->setPicture(QPixmap(platform::AppPath() + "pictures/" + pictures::optionsBanner()));
    Image1->setScaledContents(true);
    // The label overlaps the banner, which reaches down to 135 + 825 = 960. Made after the banner,
    // it is stacked above it and stays visible.
    Label5 = place<forms::Label>(canvas_, 180, 840, 4695, 255,
                                 "Click \"Help,\" then click an option for detailed help.");
    buildModeFrames();
    buildProgramOptions();
    buildLowerRows();
    // Has to come after the three building steps, since it follows the pointers they fill.
    wireHandlers();
    // Qt keeps a child hidden when it is added to a window that is already visible, so the canvas
    // is shown explicitly.
    canvas_->show();
}

// A few check boxes and option buttons are a little wider than the design's, and the beeps
// box's frame a little wider and further left: the desktop's check marks take more room
// before the caption than the runtime's did.
void Form2::buildModeFrames() {
    // A control's position is relative to its parent: Option1 at 120, 360 inside this frame at
    // 120, 1320 stands at 240, 1680 on the canvas.
    Frame1 = place<forms::Frame>(canvas_, 120, 1320, 2295, 2055, "Playback Modes");
    Option1 = place<forms::OptionButton>(Frame1, 120, 360, 1695, 255, "Random");
    Option2 = place<forms::OptionButton>(Frame1, 120, 720, 765, 255, "Alpha");
    Check7 = place<forms::CheckBox>(Frame1, 1170, 720, 300, 255);
    Label3 = place<forms::Label>(Frame1, 1455, 720, 615, 255, "Reverse");
    Option3 = place<forms::OptionButton>(Frame1, 120, 1080, 1695, 255, "Manual");
    Option6 = place<forms::OptionButton>(Frame1, 120, 1440, 975, 255, "Preview");
    Text2 = place<forms::TextBox>(Frame1, 1160, 1440, 375, 285);
    // Two characters at most, so 99 is the largest number that fits.
    Text2->setMaxLength(2);
    colourNumberBox(Text2);
    Label2 = place<forms::Label>(Frame1, 1680, 1440, 375, 255, "Sec.");
    setHelpTopic(Option1, 2001);
    setHelpTopic(Option2, 2002);
    setHelpTopic(Check7, 2018);
    // Check7 has no caption of its own; the label beside it serves as one and gets the same topic,
    // so that help is the same for both.
    setHelpTopic(Label3, 2018);
    setHelpTopic(Option3, 2003);
    setHelpTopic(Option6, 2016);
    setHelpTopic(Text2, 2016);
    setHelpTopic(Label2, 2016);

    Frame5 = place<forms::Frame>(canvas_, 120, 3480, 2295, 615, "Reset Methods");
    // The index is what applyPresetsAndReset goes by, not the order on screen: 1 and 2 are stored
    // as reset types 1 and 2, and 3 (GM) as 0. Element 0 stays null, so a loop over the array must
    // start at 1.
    Option5[3] = place<forms::OptionButton>(Frame5, 120, 240, 615, 255, "GM");
    Option5[2] = place<forms::OptionButton>(Frame5, 930, 240, 615, 255, "GS");
    Option5[1] = place<forms::OptionButton>(Frame5, 1680, 240, 580, 255, "XG");
    setHelpTopic(Option5[3], 2098);
    setHelpTopic(Option5[2], 2097);
    setHelpTopic(Option5[1], 2096);

    Frame3 = place<forms::Frame>(canvas_, 120, 4320, 2295, 600, "Preset Button Options");
    // Counted from 1 as well; element 0 stays null.
    Option4[1] = place<forms::OptionButton>(Frame3, 105, 210, 1110, 255, "Path");
    Option4[2] = place<forms::OptionButton>(Frame3, 960, 210, 1230, 255, "Path/Name");
    setHelpTopic(Option4[1], 2008);
    setHelpTopic(Option4[2], 2009);

    Frame6 = place<forms::Frame>(canvas_, 5040, 40, 1575, 1150, "Base Mode");
    Option10 = place<forms::OptionButton>(Frame6, 120, 360, 1305, 255, "Folder-Based");
    Option11 = place<forms::OptionButton>(Frame6, 120, 720, 1365, 195, "Playlist-Based");
    setHelpTopic(Option10, 7747);
    setHelpTopic(Option11, 7746);
}

void Form2::buildProgramOptions() {
    Frame2 = place<forms::Frame>(canvas_, 2640, 1320, 3975, 2775, "Program Options");
    // The table holds the addresses of the member pointers, not the pointers, because the controls
    // are made only in the loop below: for the first row, assigning to *b.box sets Check1.
    // Positions are relative to Frame2. Check11 lies on the canvas instead, so its place includes
    // the frame's own: 2640 + 1800 = 4440 and 1320 + 600 = 1920.
    const struct {
        forms::CheckBox** box;
        const char* caption;
        int left, top, width, topic;
    } boxes[] = {
        {&Check1, "Auto-Reset", 120, 240, 1215, 2004},
        {&Check2, "Auto-Repeat", 120, 600, 1245, 2005},
        {&Check3, "Auto-Hide", 120, 960, 1215, 2006},
        {&Check8, "Auto-Notes", 120, 1320, 1215, 8500},
        {&Check6, "", 120, 1680, 255, 2017},
        {&Check12, "Lowercase Files", 120, 2040, 1515, 8590},
        {&Check16, "System Tray Icon", 120, 2400, 1575, 8597},
        {&Check9, "More Media Types", 1800, 240, 1815, 8797},
        {&Check13, "Confirm Program Exit", 1800, 960, 1890, 8830},
        {&Check10, "Large Display", 1800, 1320, 1335, 8796},
        {&Check5, "Show Tips at Startup", 1800, 1680, 1845, 8600},
        {&Check14, "Show Tooltips", 1800, 2040, 1815, 8693},
        {&Check17, "Show in Taskbar", 1800, 2400, 1815, 8596},
    };
    for (const auto& b : boxes) {
        *b.box = place<forms::CheckBox>(Frame2, b.left, b.top, b.width, 255, b.caption);
        setHelpTopic(*b.box, b.topic);
    }
    // The caption of Check6, whose box ends at 120 + 255 = 375, just left of this label.
    Label4 = place<forms::Label>(Frame2, 380, 1710, 1215, 255, "Continuous Play");
    Label4->setWordWrap(false);
    setHelpTopic(Label4, 2017);
    // On the form itself, in the second row of the frame's right column.
    Check11 = place<forms::CheckBox>(canvas_, 4440, 1920, 1095, 255, "Animation");
    setHelpTopic(Check11, 8810);
}

void Form2::buildLowerRows() {
    Frame4 = place<forms::Frame>(canvas_, 2640, 4320, 2895, 600, "LED Display Color");
    Option7 = place<forms::OptionButton>(Frame4, 120, 240, 855, 255, "Green");
    Option8 = place<forms::OptionButton>(Frame4, 1040, 240, 975, 255, "Orange");
    Option9 = place<forms::OptionButton>(Frame4, 2040, 240, 735, 255, "Red");
    // The list type is spelled out because the pointers are of different classes, from which no
    // common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Option7, Option8, Option9})
        setHelpTopic(w, 8794);

    Frame7 = place<forms::Frame>(canvas_, 5580, 4120, 1035, 975);
    // The caption stands on two lines.
    Check15 = place<forms::CheckBox>(Frame7, 60, 120, 945, 735, "Msg Box\nBeeps");
    setHelpTopic(Check15, 8697);

    // Four lines draw the box around the delay controls: top, bottom, left, right. They are no
    // container, so the controls inside are placed in canvas coordinates. Element 0 of Line stays
    // null.
    const int left = 120, top = 5160, right = 3960, bottom = 5760;
    for (int i = 1; i <= 4; ++i)
        Line[static_cast<size_t>(i)] = new forms::Line(canvas_);
    Line[1]->setEnds(left, top, right, top);
    Line[2]->setEnds(left, bottom, right, bottom);
    Line[3]->setEnds(left, top, left, bottom);
    Line[4]->setEnds(right, top, right, bottom);
    Check4 = place<forms::CheckBox>(canvas_, 240, 5330, 1935, 255, "Delay Between Songs");
    Text1 = place<forms::TextBox>(canvas_, 2280, 5320, 615, 285);
    // Leaves room for fractions; applyDelay reads the text as a double and limits it to 60.
    Text1->setMaxLength(8);
    colourNumberBox(Text1);
    Label1 = place<forms::Label>(canvas_, 3120, 5350, 765, 255, "Second(s)");
    for (QWidget* w : std::initializer_list<QWidget*>{Check4, Text1, Label1})
        setHelpTopic(w, 2010);

    Command5 = place<forms::CommandButton>(canvas_, 4080, 5280, 1000, 400, "Kill Note Files");
    Command6 =
        place<forms::CommandButton>(canvas_, 5145, 5280, 1485, 400, "Kill Vol.Settings Files");
    for (forms::CommandButton* b : {Command5, Command6})
        b->setFont(forms::sansSerif(6.75));
    setHelpTopic(Command5, 8692);
    setHelpTopic(Command6, 8691);
    Command1 = place<forms::CommandButton>(canvas_, 120, 6000, 1215, 495, "OK");
    Command3 = place<forms::CommandButton>(canvas_, 1800, 6000, 1215, 495, "Cancel");
    Command4 = place<forms::CommandButton>(canvas_, 3480, 6000, 1095, 495, "Help");
    Command2 = place<forms::CommandButton>(canvas_, 5040, 6000, 1575, 495, "About Cantivo...");
    setHelpTopic(Command4, 1032);
    setHelpTopic(Command2, 2011);
    Command1->setDefaultButton(true);
    setDefaultButton(Command1);
    setCancelButton(Command3);
}

// Runs at each building, as new controls come without handlers. Most of these clicks just set a
// flag and change nothing in the program. A flag says that an option was clicked, not that it
// differs: checking and unchecking a box leaves it at 1. Boxes without a handler here, such as
// Check1 and Check11, have no flag.
void Form2::wireHandlers() {
    // The arguments are reverse, preview and continuous. Alpha, which the Reverse box belongs to,
    // passes true for reverse; Preview, with its time box, passes true for preview; Manual passes
    // false for all three.
    Option1->Click = [this] { playModeClick(false, false, true); };
    Option2->Click = [this] { playModeClick(true, false, true); };
    Option3->Click = [this] { playModeClick(false, false, false); };
    Option6->Click = [this] { playModeClick(false, true, true); };
    Check7->Click = [this] { modechg = 1; };
    Check6->Click = [this] { contchg = 1; };
    // One flag serves the three colours, since applyColour reads the chosen button itself. The
    // handler captures this alone and not the loop variable, which is gone when a click comes.
    for (forms::OptionButton* colour : {Option7, Option8, Option9})
        colour->Click = [this] { colorchg = 1; };
    Check10->Click = [this] { largechg = 1; };
    Check9->Click = [this] { mediachg = 1; };
    Check12->Click = [this] { lowerchg = 1; };
    Option10->Click = [this] { basechg = 1; };
    Option11->Click = [this] { basechg = 1; };
    Check5->Click = [this] { tipstartchg = 1; };
    Check14->Click = [this] { tooltipchg = 1; };
    // The flag goes in by reference, so one method can serve both boxes and mark the right one.
    Check16->Click = [this] { trayOrBarClick(Check16, traychg); };
    Check17->Click = [this] { trayOrBarClick(Check17, barchg); };
    Check4->Click = [this] { check4_Click(); };
    // The key is passed by reference, which lets the filter change what the box receives.
    Text1->KeyPress = [this](int& key) { text1_KeyPress(key); };
    Text2->KeyPress = [this](int& key) { Text2_KeyPress(key); };
    Command1->Click = [this] { Command1_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command5->Click = [this] { command5_Click(); };
    Command6->Click = [this] { Command6_Click(); };
}

} // namespace cantivo
