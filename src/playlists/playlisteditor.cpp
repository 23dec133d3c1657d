/*
 * Builds the playlist editor's window: places the controls, ties their events to the handlers of
 * Form9 and registers the window under code 11. A drive chosen in Drive1 moves Dir1, whose change
 * refills List1 with the playable songs of the folder. The handlers are attached after the
 * controls exist, so placing and setting them up raises none of these. form9() builds the editor
 * on the first call and hands out the same one afterwards.
 */
#include "playlisteditor.h"

#include "core/windowcodes.h"
#include "media/mci/mmcontrol.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/place.h"

#include <utility>
#include <vector>

namespace cantivo {

using forms::place;

namespace {

// In the units of the place() calls: List2 ends at 5070 + 4335 = 9405, which leaves 135 of the
// width, and the player ends at 5520 + 480 = 6000, which leaves 180 of the height.
constexpr int FormWidth = 9540;
constexpr int FormHeight = 6180;

} // namespace

Form9::Form9() {
    setCaption(QStringLiteral("Edit Playlist"));
    Drive1 = place<forms::DriveListBox>(this, 120, 120, 3255, 315);
    Dir1 = place<forms::DirListBox>(this, 120, 480, 3255, 2175);
    List1 = place<forms::ListBox>(this, 120, 2760, 3255, 2370, forms::SortKind::Text);
    List1->setMultiSelect(forms::MultiSelect::Extended);
    Label10 = place<forms::Label>(this, 120, 5190, 3255, 255);
    MMControl1 = place<mci::MMControl>(this, 120, 5520, 1280, 480);
    MMControl1->setAutoEnable(false);
    MMControl1->setDeviceType(QStringLiteral("Sequencer"));

    // The button column stands 120 from both neighbours: the left lists end at 120 + 3255 = 3375,
    // and the buttons end at 3495 + 1455 = 4950, before List2 at 5070.
    const int x = 3495, w = 1455, h = 375;
    Command2 = place<forms::CommandButton>(this, x, 1200, w, h, QStringLiteral("Add"));
    Command7 = place<forms::CommandButton>(this, x, 1680, w, h, QStringLiteral("Add All"));
    Command3 = place<forms::CommandButton>(this, x, 2280, w, h, QStringLiteral("Remove"));
    Command6 = place<forms::CommandButton>(this, x, 2760, w, h, QStringLiteral("Remove All"));
    Command5 = place<forms::CommandButton>(this, x, 3480, w, h, QStringLiteral("Open"));
    Command4 = place<forms::CommandButton>(this, x, 3960, w, h, QStringLiteral("Save"));
    Command8 = place<forms::CommandButton>(this, x, 4560, w, h, QStringLiteral("Find All"));
    Command1 = place<forms::CommandButton>(this, x, 5520, w, h, QStringLiteral("Done"));

    List2 = place<forms::ListBox>(this, 5070, 120, 4335, 5010, forms::SortKind::Text);
    List2->setMultiSelect(forms::MultiSelect::Extended);
    Label11 = place<forms::Label>(this, 5070, 5190, 4335, 255);

    Move(0, 0, FormWidth, FormHeight);

    Drive1->Change = [this] { drive1_Change(); };
    Dir1->Change = [this] { dir1_Change(); };
    List1->Click = [this] { list1_Click(); };
    List1->DblClick = [this] { list1_DblClick(); };
    Command2->Click = [this] { Command2_Click(); };
    Command7->Click = [this] { command7_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    Command5->Click = [this] { command5_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    Command8->Click = [this] { Command8_Click(); };
    // Done only unloads; handing the playlist back is the work of Form_Unload, reached through
    // OnUnload.
    Command1->Click = [this] { Unload(); };
    MMControl1->PlayClick = [this](bool& cancel) { mmcontrol1_PlayClick(cancel); };
    MMControl1->StopClick = [this](bool&) { mmcontrol1_StopClick(); };
    MMControl1->Done = [this](std::int16_t code) { mmcontrol1_Done(code); };
    OnLoad = [this] { Form_Load(); };
    // The tray window's restore reads curwin to find the window to bring back. Setting the tips
    // here makes a changed showtips take effect the next time the editor is activated.
    Activate = [this] {
        state.curwin = 11;
        settips();
    };
    OnUnload = [this](bool&) { Form_Unload(); };
    setwindowofcode(11, this);
}

Form9::~Form9() = default;

void Form9::settips() {
    const std::vector<std::pair<QWidget*, const char*>> tips = {
        {Drive1, "Select Drive"},
        {Dir1, "Select Directory"},
        {List1, "Select files to add"},
        {MMControl1, "Audition File"},
        {Command2, "Add selected files"},
        {Command7, "Add all files"},
        {Command8, "Find all .mid on drive"},
        {Command3, "Remove selected from playlist"},
        {Command6, "Clear Playlist"},
        {Command5, "Open Playlist"},
        {Command4, "Save Playlist"},
        {Command1, "Click when finished"},
        {List2, "Contents of Playlist"},
    };
    // Unless showtips is 1 the text is empty, which also takes away a tip set earlier.
    for (const auto& [control, tip] : tips)
        control->setToolTip(state.showtips == 1 ? QString::fromLatin1(tip) : QString());
}

Form9& form9() {
    // Never deleted, so no static destructor runs for this window when the program exits.
    static Form9* editor = new Form9;
    return *editor;
}

} // namespace cantivo
