// The layouts of the main window, its fixed size, the position record and the taskbar button.
#include "form1.h"

#include "core/trayicon.h"
#include "dialogs/taskbarbutton.h"
#include "platform/convert/convert.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/listbox.h"
#include "platform/forms/panel.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "state/sharedstate.h"

namespace cantivo {

namespace {
constexpr int NormalHeight = 6510;
// Form_Resize and applyCompactLayout() both take the compact size from here, so a resize puts back
// exactly the size the layout was built for.
constexpr int CompactWidth = 2740;
constexpr int CompactHeight = 4140;
} // namespace

// Passes the current height through unchanged, so Form_Resize sets NormalHeight before calling
// this. The lists and text2 all gain 2520 in the large layout (6030 - 3510 and 5535 - 3015) and
// the window gains 2500, which keeps the right margin almost the same.
void Form1::applyLargeOrNormalLayout() {
    const bool large = state.extended == 1;
    const int listWidth = large ? 6030 : 3510;
    Move(Left(), Top(), large ? 9000 : 6500, Height());
    Drive1->setWidth(listWidth);
    Dir1->setWidth(listWidth);
    File1->setWidth(listWidth);
    text2->setWidth(large ? 5535 : 3015);
    Text1->setVisible(large);
    Label7->setVisible(large);
}

// Labels and lines hidden here are not shown again by applyLargeOrNormalLayout(), so this is not
// undone by calling that one.
void Form1::applyCompactLayout() {
    Move(Left(), Top(), CompactWidth, CompactHeight);
    Command19->setVisible(true);
    Shape2->setVisible(false);
    for (forms::Label* l :
         {Label1, Label2, Label3, Label4, Label5, Label6, Label9, Label10, Label12, Label13})
        l->setVisible(false);
    Line1->setVisible(false);
    Line2->setVisible(false);
    // The six buttons form a grid: columns at 240, 980 and 1670, rows at 3090 and 3400. Command2
    // takes its size from Command22 to fit its cell.
    Command4->Move(240, 3090);
    Command5->Move(240, 3400);
    Command19->Move(1670, 3090);
    Command2->Move(1670, 3400);
    Command2->setHeight(Command22->Height());
    Command2->setWidth(Command22->Width());
    Command22->setVisible(true);
    Command22->Move(980, 3090);
    Command23->setVisible(true);
    Command23->Move(980, 3400);
    // Centres the window from its own Width() and Height(), so it has to follow the resizing Move
    // at the top. On a screen 15360 wide the left edge is 7680 - 1370 = 6310. Dividing by 2.0
    // keeps a half until the rounding.
    Move(static_cast<int>(convert::roundHalfEven(forms::Screen::Width() / 2.0 - Width() / 2.0)),
         static_cast<int>(convert::roundHalfEven(forms::Screen::Height() / 2.0 - Height() / 2.0)));
}

// Sets the same properties as applyPlaylistArrangement(), so either can follow the other. A
// control changed in one needs its counterpart in the other.
void Form1::applyFolderArrangement() {
    Command13->setVisible(false);
    Command20->setVisible(false);
    Label8->setTop(1760);
    text2->setTop(1760);
    File1->setTop(2040);
    File1->setHeight(2205);
    Dir1->setVisible(true);
    Drive1->setVisible(true);
    Frame2->setCaption("Presets");
    Frame2->setVisible(true);
    Label14->setVisible(false);
    Line5->setVisible(true);
    Image5->setVisible(false);
    for (forms::CommandButton* b : {Command4, Command5, Command18, Command24})
        b->setEnabled(true);
}

// File1 moves up by 1030 and grows by 975, so its bottom edge goes from 4245 to 4190, into the
// space left by the hidden folder and drive lists.
void Form1::applyPlaylistArrangement() {
    Command13->setVisible(true);
    Command20->setVisible(true);
    Label8->setTop(720);
    text2->setTop(720);
    File1->setTop(1010);
    File1->setHeight(3180);
    Dir1->setVisible(false);
    Drive1->setVisible(false);
    Frame2->setCaption("");
    Frame2->setVisible(false);
    Label14->setVisible(true);
    Line5->setVisible(false);
    for (forms::CommandButton* b : {Command4, Command5, Command18, Command24})
        b->setEnabled(false);
    Image5->setVisible(true);
}

// In the normal state any size the user drags to is overridden: playmode 3 returns to the compact
// size, the other modes to NormalHeight and the width chosen by state.extended.
void Form1::Form_Resize() {
    if (State() == forms::WindowState::Normal) {
        if (state.playmode != 3) {
            Move(Left(), Top(), Width(), NormalHeight);
            applyLargeOrNormalLayout();
        } else {
            Move(Left(), Top(), CompactWidth, CompactHeight);
        }
        return;
    }
    // Minimized or maximized: a window without its own taskbar button goes away, as long as
    // the tray icon can bring it back.
    if (state.showbar == 0 && trayIconShown())
        setVisible(false);
}

// The compact window leaves the recorded position alone, because applyCompactLayout() centres it
// and that place would replace the one of the full window.
void Form1::Form_Activate() {
    if (state.playmode == 3)
        return;
    state.mainleft = Left();
    state.maintop = Top();
}

void Form1::shownbar() {
    showwithstyle(*this, state.exstyleapp);
}

void Form1::hidenbar() {
    // Without a tray icon the taskbar entry is the only way back to the window: keep it.
    showwithstyle(*this, trayIconShown() ? state.exstyle : state.exstyleapp);
}

} // namespace cantivo
