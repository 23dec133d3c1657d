/*
 * Shows one tip at a time and lets the user step through, copy or switch off the tips. Tip text
 * travels through the shared state: nexttip or prevtip runs first, then state.tiptext is copied
 * into the label. The start-up switch is read from the tips file at each load and written back
 * only by OK. registerquicktip hands over one procedure that opens the window and one that closes
 * it.
 */
#include "quicktip.h"

#include "taskbarbutton.h"

#include "assets/pictures/picturenames.h"
#include "core/help.h"
#include "core/quicktips.h"
#include "core/tips.h"
#include "core/windowcodes.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/panel.h"
#include "platform/forms/windowplace.h"
#include "state/sharedstate.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cantivo {

namespace {

const QColor Navy = forms::color(0x800000);

forms::CommandButton* button(QWidget* parent, int top, const QString& caption) {
    auto* b = new forms::CommandButton(parent, caption);
    b->Move(4800, top, 1455, 375);
    return b;
}

} // namespace

Quick_Tip::Quick_Tip()
    : Quick_Tip_OK_Button(button(this, 120, "OK")), Next_Tip_Button(button(this, 600, "&Next Tip")),
      Command2(button(this, 1080, "&Previous Tip")),
      Command1(button(this, 1800, "&Copy to Clipboard")), Quick_Tip_(button(this, 2520, "&Help")),
      show_tip(new forms::CheckBox(this, "Show Tips at Startup")),
      Shape1(new forms::Panel(this, false)), Image1(new forms::Image(this)),
      Label1(new forms::Label(this, "Did You Know...")), tiplabel(new forms::Label(this)) {
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    setShowInTaskbar(false);
    setCaption("Cantivo Quick Tip");
    Move(0, 0, 6315, 3285);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, Navy);
    setPalette(navy);
    setAutoFillBackground(true);

    // The sunken frame around the tip panel, then the white panel itself.
    auto* frame = new forms::Panel(this, true);
    frame->Move(120, 120, 4560, 2760);
    Shape1->Move(240, 240, 4335, 2535);
    Shape1->setFrameStyle(QFrame::NoFrame);
    Shape1->setBackColor(Qt::white);
    Image1->Move(360, 250, 420, 615);
    Image1->setPicture(QPixmap(platform::AppPath() + "pictures/" + pictures::quickTipPicture()));
    Label1->Move(840, 480, 1575, 255);
    Label1->setFont(forms::sansSerif(8.25, true));
    tiplabel->Move(360, 960, 4095, 1695);
    tiplabel->setCaption("Tip Text....................");
    // Sibling widgets stack in the order of their creation, and the frame was created after these
    // three. Raising them keeps the picture, heading and tip text above it.
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Label1, tiplabel})
        w->raise();
    show_tip->Move(120, 3000, 3495, 255);
    // The check box lies on the navy background, so its caption is turned white to stay readable.
    QPalette white = show_tip->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    show_tip->setPalette(white);

    // Each call places its second widget directly after its first, so the chain must be built from
    // front to back: OK, check box, Next, Help, Copy, Previous.
    setDefaultButton(Quick_Tip_OK_Button);
    QWidget::setTabOrder(Quick_Tip_OK_Button, show_tip);
    QWidget::setTabOrder(show_tip, Next_Tip_Button);
    QWidget::setTabOrder(Next_Tip_Button, Quick_Tip_);
    QWidget::setTabOrder(Quick_Tip_, Command1);
    QWidget::setTabOrder(Command1, Command2);

    OnLoad = [this] { Form_Load(); };
    Activate = [this] {
        // An activation that arrives after the window closed is not the current window.
        if (Loaded())
            state.curwin = 12;
    };
    // No position is stored here, because every load centres the window again.
    OnUnload = [](bool&) { state.curwin = 1; };
    Quick_Tip_OK_Button->Click = [this] { Quick_Tip_OK_Button_Click(); };
    Next_Tip_Button->Click = [this] {
        nexttip();
        tiplabel->setCaption(state.tiptext);
    };
    Command2->Click = [this] {
        prevtip();
        tiplabel->setCaption(state.tiptext);
    };
    Command1->Click = [this] { QGuiApplication::clipboard()->setText(tiplabel->Caption()); };
    Quick_Tip_->Click = [] { showhelp(0); };
    setwindowofcode(12, this);
}

// The window is hidden while it is centred and filled. It must be visible again before the taskbar
// style is applied: showwithstyle waits up to 5000 ms for it to reach the screen, then hides it,
// sets the style and shows it once more.
void Quick_Tip::Form_Load() {
    setVisible(false);
    forms::centreWindow(*this);
    state.tipfile = tipsFile();
    show_tip->setChecked(readini(state.tipfile, "TIP", "START").trimmed() == "T");
    nexttip();
    tiplabel->setCaption(state.tiptext);
    setVisible(true);
    if (state.showbar == 1)
        shownbar();
    else
        hidenbar();
}

void Quick_Tip::shownbar() {
    showwithstyle(*this, state.exstyleapp);
}

void Quick_Tip::hidenbar() {
    showwithstyle(*this, state.exstyle);
}

// The switch is written on every OK, changed or not. Closing the window in another way leaves the
// file as it was.
void Quick_Tip::Quick_Tip_OK_Button_Click() {
    state.tipfile = tipsFile();
    writeini(state.tipfile, "TIP", "START", show_tip->Value() == 1 ? "T" : "F");
    Unload();
}

Quick_Tip& quicktip() {
    static Quick_Tip* window = new Quick_Tip;
    return *window;
}

void registerquicktip() {
    setQuickTips(
        [] {
            // A window still loaded is unloaded first, so that showing it runs Form_Load again,
            // which centres it and moves on to the next tip.
            Quick_Tip& window = quicktip();
            if (window.Loaded())
                window.Unload();
            window.Show();
        },
        [] {
            // Asking for the window creates it if it does not exist yet; one that is not loaded is
            // then left alone.
            Quick_Tip& window = quicktip();
            if (window.Loaded())
                window.Unload();
        });
}

} // namespace cantivo
