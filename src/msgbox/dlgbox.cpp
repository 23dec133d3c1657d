/*
 * Shows one reusable message box driven by the shared state. Form_Load() reads the text, title and
 * style at each opening, a button passes its result to answerWith(), and the unload handler then
 * runs the callbacks waiting for the close. dlgstyle carries the style in and the answer out, so
 * it must be set anew before each opening: a 0 left by "No" would bring up an "OK" box.
 */
#include "dlgbox.h"

#include "platform/apppath/apppath.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/forms/windowplace.h"
#include "state/sharedstate.h"

namespace msgbox {

using cantivo::state;

DlgBox::DlgBox()
    : Image1(new forms::Image(this)), Image2(new forms::Image(this)),
      Label1(new forms::Label(this)), Command2(new forms::CommandButton(this, "Yes")),
      Command1(new forms::CommandButton(this, "OK")),
      Command3(new forms::CommandButton(this, "No")), Timer1(125) {
    setCloseBoxWorks(false);
    Move(0, 0, 5250, 4185);
    Image1->Move(360, 120, 4515, 795);
    Image2->Move(2265, 960, 720, 720);
    Label1->Move(225, 1880, 4815, 1455);
    Label1->setCentred(true);
    Label1->setBorder(true);
    Command2->Move(225, 3480, 1335, 615);
    Command1->Move(1995, 3480, 1335, 615);
    Command3->Move(3720, 3480, 1335, 615);
    for (forms::CommandButton* b : {Command1, Command2, Command3})
        b->setFont(forms::sansSerif(9.75));
    setDefaultButton(Command3);
    QWidget::setTabOrder(Command3, Command2);
    QWidget::setTabOrder(Command2, Command1);

    const QString pictures = platform::AppPath() + "pictures/";
    Image1->setPicture(QPixmap(pictures + "msgbox-banner.png"));
    ImageList1.load(pictures, "msgbox-icon-", 7);
    designIcon_ = QPixmap(pictures + "msgbox-icon-design.png");
    Image2->setPicture(designIcon_);

    Timer1.Tick = [this] {
        // Runs through 1 to 7 and round again: 0 gives 1, 6 gives 7, 7 gives 1.
        frame_ = frame_ % 7 + 1;
        Image2->setPicture(ImageList1.ListImages(frame_));
    };
    Command1->Click = [this] { answerWith(-1); };
    Command2->Click = [this] { answerWith(1); };
    Command3->Click = [this] { answerWith(0); };
    OnLoad = [this] { Form_Load(); };
    Activate = [this] {
        if (Loaded())
            state.curwin = 9;
    };
    OnUnload = [this](bool&) {
        Timer1.setEnabled(false);
        state.curwin = 1;
        // The list is taken over and emptied before anything runs, so a callback that calls
        // whenClosed() queues for the next closing and does not change the list being walked.
        const auto waiting = std::move(closed_);
        closed_.clear();
        for (const auto& fn : waiting)
            fn();
    };
}

void DlgBox::Form_Load() {
    // The icon shows its design picture until the first tick of this opening; the frame
    // count goes on from where the last box left it.
    Image2->setPicture(designIcon_);
    Timer1.setEnabled(true);
    forms::centreWindow(*this);
    QString text = state.dlgtext;
    // Short texts get the larger font and a blank line above: 79 characters are shown at 12
    // points, 80 at 10 points without the extra line.
    if (text.size() >= 80) {
        Label1->setFont(forms::sansSerif(10));
    } else {
        Label1->setFont(forms::sansSerif(12));
        text = "\r\n" + text;
    }
    Label1->setCaption(text);
    setCaption(state.dlgtitle);
    const bool ok = state.dlgstyle == 0;
    Command2->setVisible(!ok);
    Command3->setVisible(!ok);
    Command1->setVisible(ok);
    (ok ? Command1 : Command3)->setFocus();
    if (state.beeps == 1)
        forms::Beep();
}

// The result is stored before Unload(), because the callbacks run on unloading may read it.
// `answer` is optional; dlgstyle is written either way.
void DlgBox::answerWith(std::int16_t result) {
    state.dlgstyle = result;
    if (answer)
        *answer = result;
    Timer1.setEnabled(false);
    Unload();
}

// Made on the first call and kept; being held by a plain pointer, it is not destroyed at exit.
DlgBox& dlgbox() {
    static DlgBox* box = new DlgBox;
    return *box;
}

} // namespace msgbox
