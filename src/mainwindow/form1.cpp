/*
 * Builds the player's main window in code and connects its controls to the handlers. The build
 * functions create the controls and store them in the members; wireEvents then attaches callbacks
 * through those same pointers, so it has to run after all of them. The window's own events are
 * attached last, which leaves the start-up work to Form_Load rather than to the constructor.
 * Folder mode and playlist mode share one window: controls for both are made here, partly in the
 * same places, and the playlist ones start hidden.
 */
#include "form1.h"

#include "assets/pictures/picturenames.h"
#include "core/settings.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpwindow.h"
#include "dialogs/noteswindow.h"
#include "dialogs/quicktip.h"
#include "media/mci/mmcontrol.h"
#include "platform/convert/filenames.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/listbox.h"
#include "platform/forms/panel.h"
#include "platform/forms/picturefiles.h"
#include "platform/forms/place.h"
#include "platform/forms/slider.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"
#include "platform/forms/togglebutton.h"
#include "platform/link/copylink.h"
#include "tray/trayform.h"

namespace cantivo {

using forms::place;

namespace {

// Caption of Label14, which lies where the preset frame is and starts hidden.
const QString PlaylistNotice = QStringLiteral(
    "You are currently in Playlist Mode.  Presets and directory-related functions are disabled "
    "while in this mode.  To edit, view, save or load a playlist, click one of the buttons at "
    "the top of the screen. ");

// Makes a separator between two points in the parent's coordinates. The object name is what
// identifies the lines whose returned pointer is not kept.
forms::Line* line(QWidget* parent, const char* name, int x1, int y1, int x2, int y2) {
    auto* l = new forms::Line(parent);
    l->setObjectName(QLatin1String(name));
    l->setEnds(x1, y1, x2, y2);
    return l;
}

} // namespace

Form1::Form1(QString commandLine) : commandline(std::move(commandLine)) {
    // Set before anything else is built and cleared again at the end of the destructor.
    setForm1(this);
    // The windows that the shared module opens and closes.
    registernoteswindow();
    registerhelpwindow();
    registeraboutbox();
    registerquicktip();
    registertrayform();
    // Its own taskbar button comes with shownbar.
    setShowInTaskbar(false);
    // The order of these calls is also the order in which pictures are loaded: animation frame,
    // playlist banner, song information decoration, preset button, then the icon sizes below.
    // pictureFiles promises the same order, so moving a picture from one builder to another
    // concerns that list too.
    buildLeftColumn();
    buildStatistics();
    buildRightColumn();
    buildPresets();
    buildHiddenControls();
    wireEvents();
    // Last, so that the pictures read ahead in the order the window needs them.
    QIcon icon;
    for (int size : pictures::appIconSizes)
        icon.addPixmap(forms::loadPicture(picturePath(pictures::appIcon(size))));
    setWindowIcon(icon);
    // The size is set while no Resize handler is attached, so this call itself cannot run
    // Form_Resize.
    Move(0, 0, 9000, 6510);
    OnLoad = [this] { Form_Load(); };
    QueryUnload = [this](bool& cancel, forms::UnloadMode) { Form_QueryUnload(cancel); };
    OnUnload = [this](bool&) { Form_Unload(); };
    Resize = [this] { Form_Resize(); };
    Activate = [this] { Form_Activate(); };
}

// The other constructor does all the building first, so link_ is still null while the controls are
// made and wired, and is filled only after that.
Form1::Form1(const QByteArray& commandLineBytes, std::unique_ptr<platform::CopyLink> link)
    : Form1(convert::nameFromBytes(commandLineBytes)) {
    link_ = std::move(link);
}

// The timers and image lists are created without a parent, so nothing else would delete them; the
// placed controls are given one. The timers go first, while the controls still exist, so that no
// Tick can run against a control that is already gone. A timer or image list added in
// buildHiddenControls needs its delete here.
Form1::~Form1() {
    for (forms::Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6})
        delete t;
    delete ImageList1;
    delete ImageList2;
    delete ImageList3;
    setForm1(nullptr);
}

// The numbers given to place are left, top, width and height, measured from the parent: the digit
// images count from the corner of SSPanel1, not of the window.
void Form1::buildLeftColumn() {
    Image2 = place<forms::Image>(this, 120, 165, 2400, 540);
    Image2->setPicture(forms::loadPicture(picturePath(pictures::animationFrame(1))));
    // A pixel wider than the design, to the left, so that its caption clears the border.
    Command14 = place<forms::CommandButton>(this, 1985, 1100, 615, 270, "RemVol");
    SSPanel1 = place<forms::Panel>(this, 120, 1100, 1815, 645);
    // The digit images overlap slightly, so that they read as one display: Tens ends at 120 + 375
    // = 495 while Ones begins at 480.
    Tens = place<forms::Image>(SSPanel1, 120, 125, 375, 405);
    Ones = place<forms::Image>(SSPanel1, 480, 125, 375, 405);
    Image1 = place<forms::Image>(SSPanel1, 840, 125, 150, 405);
    Tenths = place<forms::Image>(SSPanel1, 960, 125, 375, 405);
    Hundredths = place<forms::Image>(SSPanel1, 1320, 125, 375, 405);
    Slider2 = place<forms::Slider>(this, 2025, 1410, 300, 1305, Qt::Vertical);
    Slider3 = place<forms::Slider>(this, 2250, 1410, 300, 1305, Qt::Vertical);
    // Both volume sliders get the same range and steps, as the mouse handlers treat them as a pair
    // in which either can be the one that is dragged.
    for (forms::Slider* s : {Slider2, Slider3}) {
        s->setRange(0, 100);
        s->setLargeChange(10);
        s->setSmallChange(1);
    }
    SSCommand1 = place<forms::CommandButton>(this, 120, 1830, 570, 470, "Reset");
    MMControl1 = place<mci::MMControl>(this, 660, 1820, 1280, 480);
    Slider1 = place<forms::Slider>(this, 150, 2415, 1875, 570, Qt::Horizontal);
    Slider1->setRange(0, 100);
    Slider1->setLargeChange(10);
    Slider1->setSmallChange(1);
    Label16 = place<forms::Label>(this, 2020, 2690, 265, 295, "vol lock");
    Label16->setFont(forms::sansSerif(6));
    Check1 = place<forms::CheckBox>(this, 2280, 2720, 270, 270, "lock");
    // Checked before wireVolume attaches the handlers, so the starting state does not run
    // Check1_Click.
    Check1->setChecked(true);
    Command9 = place<forms::CommandButton>(this, 230, 4650, 975, 360, "Next");
    Command1 = place<forms::CommandButton>(this, 1470, 4650, 975, 375, "Options...");
    Command6 = place<forms::CommandButton>(this, 230, 5065, 975, 375, "Reset List");
    Command2 = place<forms::CommandButton>(this, 1470, 5065, 975, 375, "Quit");
    Command11 = place<forms::CommandButton>(this, 230, 5640, 620, 375, "Hide");
    Command10 = place<forms::CommandButton>(this, 900, 5655, 870, 375, "Help");
    Command21 = place<forms::CommandButton>(this, 1830, 5655, 620, 375, "Tips...");
}

void Form1::buildStatistics() {
    Shape2 = place<forms::Panel>(this, 250, 3110, 2175, 1455);
    Shape2->setBackColor(Qt::black);
    // Each row names the member to fill, so the loop both creates the label and stores its
    // pointer. Rows with an empty caption are the value fields. A caption stands before its value
    // because the two overlap: "Length:" reaches 120 + 615 = 735 and Label6 begins at 720, and Qt
    // stacks the later sibling on top.
    const struct {
        forms::Label** label;
        const char* caption;
        int left, top, width, height;
    } labels[] = {
        {&Label5, "Length:", 120, 70, 615, 255},     {&Label6, "", 720, 90, 1335, 255},
        {&Label12, "Played:", 120, 330, 615, 255},   {&Label13, "", 680, 340, 1335, 255},
        {&Label1, "Total:", 120, 680, 495, 255},     {&Label2, "", 590, 680, 1455, 255},
        {&Label3, "Remaining:", 120, 920, 885, 255}, {&Label4, "", 960, 930, 1095, 255},
        {&Label9, "Mode:", 120, 1150, 525, 255},     {&Label10, "", 630, 1150, 1455, 255},
    };
    for (const auto& l : labels) {
        *l.label = place<forms::Label>(Shape2, l.left, l.top, l.width, l.height, l.caption);
        (*l.label)->setWordWrap(false);
        // The captions stand close to their values: a size below the window's keeps a gap
        // between "Played:" or "Remaining:" and the value beside it.
        (*l.label)->setFont(forms::sansSerif(7.5));
    }
    // Divides the two rows about the song from the rows about the list and the mode.
    Line1 = line(Shape2, "Line1", 0, 600, 2150, 600);
}

// The two modes use the same space at the top: the drive and folder lists of folder mode lie where
// the playlist buttons and the banner are. Only one set may be visible at a time, which the hiding
// at the end establishes for the start.
void Form1::buildRightColumn() {
    Drive1 = place<forms::DriveListBox>(this, 2745, 120, 6030, 315);
    Dir1 = place<forms::DirListBox>(this, 2760, 480, 6030, 1215);
    Command13 =
        place<forms::CommandButton>(this, 2760, 200, 2175, 375, "Create/Edit/Save a Playlist");
    Command20 = place<forms::CommandButton>(this, 5040, 195, 1215, 375, "Open a Playlist");
    Image5 = place<forms::Image>(this, 6335, 135, 2475, 480);
    Image5->setPicture(forms::loadPicture(picturePath(pictures::playlistModeBanner())));
    Label8 = place<forms::Label>(this, 2760, 1760, 525, 285, "Find:");
    text2 = place<forms::TextBox>(this, 3240, 1760, 5535, 285);
    // Sorted, and text2_Change depends on it: its search stops at the first row that is greater
    // than the typed text.
    File1 = place<forms::ListBox>(this, 2745, 2040, 6030, 2205, forms::SortKind::Text);
    Label14 = place<forms::Label>(this, 2760, 4295, 3495, 840, PlaylistNotice);
    Label7 = place<forms::Label>(this, 6360, 4360, 2415, 285, "Song Information");
    Text1 = place<forms::MultiLineTextBox>(this, 6360, 4650, 2415, 1340);
    Text1->setBackColor(Qt::black);
    Image4 = place<forms::Image>(this, 8250, 4410, 465, 180);
    Image4->setPicture(forms::loadPicture(picturePath(pictures::songInfoDecoration())));
    Command4 = place<forms::CommandButton>(this, 2770, 5250, 745, 300, "Delete");
    Command5 = place<forms::CommandButton>(this, 3610, 5250, 735, 300, "Move");
    Command3 = place<forms::CommandButton>(this, 4580, 5250, 1695, 300, "Song Information...");
    Command18 = place<forms::CommandButton>(this, 2770, 5640, 745, 375, "Rename");
    Command24 = place<forms::CommandButton>(this, 3610, 5640, 735, 375, "Explore");
    Command7 = place<forms::CommandButton>(this, 4580, 5640, 705, 375, "Note...");
    Command12 = place<forms::CommandButton>(this, 5340, 5640, 930, 375, "Web Links");
    // These two are kept in members, unlike the separators below. Line2 divides the columns and
    // starts above the window's top edge, so it shows no gap there.
    Line2 = line(this, "Line2", 2640, -360, 2640, 6240);
    Line5 = line(this, "Line5", 4440, 5130, 4440, 6255);
    // The separators that no layout switches: left column under the animation, under the
    // digits, above and below the statistics and above the last row of buttons; right column
    // under the song list, above the file buttons and before the song information.
    line(this, "Line3", 120, 900, 2520, 900);
    line(this, "Line12", 120, 1782, 1935, 1782);
    line(this, "Line4", 120, 3045, 2520, 3045);
    line(this, "Line6", 120, 4608, 2520, 4608);
    line(this, "Line7", 120, 5540, 2520, 5540);
    line(this, "Line8", 2760, 4262, 6255, 4262);
    line(this, "Line9", 2760, 5192, 6255, 5192);
    line(this, "Line11", 6315, 4280, 6315, 6255);
    // Folder mode at design: the playlist controls are hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{Command13, Command20, Image5, Label14})
        w->hide();
}

// Fills the frame with two rows of six preset buttons between the memory buttons on the left and
// "View" and "Clr All" on the right.
void Form1::buildPresets() {
    Frame2 = place<forms::Frame>(this, 2760, 4280, 3495, 855, "Presets");
    // A dark frame, so that its white caption and the blink stand out.
    QPalette dark = Frame2->palette();
    dark.setColor(QPalette::Window, QColor(48, 48, 48));
    Frame2->setPalette(dark);
    // Without this Qt does not fill a child widget with its palette's window colour.
    Frame2->setAutoFillBackground(true);
    Frame2->setForeColor(Qt::white);
    Command8 = place<forms::CommandButton>(Frame2, 120, 220, 375, 255, "M +");
    Command15 = place<forms::CommandButton>(Frame2, 120, 540, 375, 255, "M -");
    Command16 = place<forms::CommandButton>(Frame2, 2790, 220, 645, 255, "View");
    Command17 = place<forms::CommandButton>(Frame2, 2790, 540, 645, 255, "Clr All");
    const QIcon presetIcon(forms::loadPicture(picturePath(pictures::presetButton())));
    // Numbered from 1, so slot 0 of the array is not filled here. Buttons 1 to 6 form the upper
    // row and 7 to 12 the lower: n = 7 gives left 600 and top 530, n = 12 gives left 600 + 360 * 5
    // = 2400, which ends at 2700, short of "View" at 2790.
    for (int n = 1; n <= 12; ++n) {
        const int left = 600 + 360 * ((n - 1) % 6);
        const int top = n <= 6 ? 210 : 530;
        preset[static_cast<size_t>(n)] = place<forms::ToggleButton>(Frame2, left, top, 300, 255);
        preset[static_cast<size_t>(n)]->setToolTipText("No Preset");
        preset[static_cast<size_t>(n)]->setIcon(presetIcon);
    }
}

// Makes the controls that serve as working storage or as targets for code. They are hidden and
// also lie below the window's height of 6510. List1 holds the queue of songs still to play, and
// List2 the songs handed over in command-line mode.
void Form1::buildHiddenControls() {
    Command22 = place<forms::CommandButton>(this, 480, 6960, 685, 300, "Folder");
    Command23 = place<forms::CommandButton>(this, 1440, 6960, 685, 300, "Explore");
    Command19 = place<forms::CommandButton>(this, 2400, 6960, 685, 300, "Next");
    // Timer5_Timer enables it in command-line mode once List2 holds a song.
    Command19->setEnabled(false);
    Label15 = place<forms::Label>(this, 5760, 6960, 1335, 255);
    List1 = place<forms::ListBox>(this, 7200, 6600, 1335, 255, forms::SortKind::Text);
    List2 = place<forms::ListBox>(this, 7200, 6960, 1335, 255);
    List3 = place<forms::ListBox>(this, 7200, 7320, 1335, 255, forms::SortKind::PlaylistEntry);
    for (QWidget* w : std::initializer_list<QWidget*>{Command22, Command23, Command19, Label15,
                                                      List1, List2, List3})
        w->hide();

    Timer1 = new forms::Timer;
    Timer2 = new forms::Timer(200);
    Timer3 = new forms::Timer(500);
    Timer4 = new forms::Timer(100);
    Timer5 = new forms::Timer(1000);
    Timer6 = new forms::Timer(1000);
    ImageList1 = new forms::ImageList;
    ImageList2 = new forms::ImageList;
    ImageList3 = new forms::ImageList;
}

// The callbacks capture this and go through the control pointers, so every builder must have run.
// The wire functions called first cover their own groups of controls; the rest is attached here.
void Form1::wireEvents() {
    setupTimeDisplay();
    wirePositionSlider();
    wireVolume();
    wirePlaybackEvents();
    wirePresets();
    wireFileCommands();
    wireWindowCommands();
    Dir1->Change = [this] { dir1_Change(); };
    Drive1->Change = [this] { drive1_Change(); };
    // Code that selects a row without wanting it played, such as text2_Change and renamefile,
    // holds state.busy at 1 around setListIndex.
    File1->Click = [this] { file1_Click(); };
    text2->Change = [this] { text2_Change(); };
    // The key is passed by reference because text2_KeyPress sets it to 0 to swallow Enter.
    text2->KeyPress = [this](int& key) { text2_KeyPress(key); };
    text2->LostFocus = [this] { text2_LostFocus(); };
    Label8->Click = [this] { Label8_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Command13->Click = [this] { Command13_Click(); };
    Command20->Click = [this] { Command20_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Timer5->Tick = [this] { Timer5_Timer(); };
    Command19->Click = [this] { Command19_Click(); };
    // These two let code that knows only the base class read and change the folder shown. The
    // drive is set before the folder, the same order as in playhandedover, and the result of
    // setPath is not passed on to the caller.
    folderListPath = [this] { return Dir1->Path(); };
    openFolderList = [this](const QString& folder) {
        Drive1->setDrive(folder);
        (void)Dir1->setPath(folder);
    };
}

} // namespace cantivo
