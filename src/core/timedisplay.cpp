/*
 * Shows the playing position: updateled turns the player's position and length into a slider
 * percentage and four digit pictures, and resetled puts the digits back to zero. The led fields in
 * state remember the digits shown and must agree with the pictures, because showDigit skips an
 * unchanged digit. state.display selects the picture set and the text colour.
 */
#include "timedisplay.h"

#include "form1base.h"
#include "ledtime.h"
#include "media/mci/mmcontrol.h"
#include "platform/convert/convert.h"
#include "platform/forms/image.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/forms/slider.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"

namespace cantivo {

namespace {

// 1 while updateled runs, so that a call from inside it returns at once.
int16 updating = 0;

void showDigit(forms::Image* picture, int16& cache, int digit) {
    if (cache == digit)
        return;
    cache = static_cast<int16>(digit);
    // Ten pictures per display, counted from 1: display 2 and digit 7 give picture 28.
    picture->setPicture(form1().ImageList1->ListImages(state.display * 10 + digit + 1));
}

} // namespace

// Four colon pictures per display, with kind counted from 1: display 1 and kind 1 give picture 5.
void showcolon(int kind) {
    form1().Image1->setPicture(form1().ImageList2->ListImages(state.display * 4 + kind));
}

void colourdisplaytext() {
    // Any display other than 1 and 2 gets the last colour.
    const QColor colour = forms::color(state.display == 1   ? 0x0099FF
                                       : state.display == 2 ? 0x0000FF
                                                            : 0x00FF00);
    Form1Base& f = form1();
    f.Text1->setForeColor(colour);
    for (forms::Label* l : {f.Label5, f.Label12, f.Label1, f.Label3, f.Label9, f.Label6, f.Label13,
                            f.Label2, f.Label4, f.Label10})
        l->setForeColor(colour);
}

void updateled() {
    if (updating == 1)
        return;
    Form1Base& form = form1();
    const std::int32_t mode = form.MMControl1->Mode();
    if ((mode != mci::ModePlaying && mode != mci::ModePaused) || state.busy == 1)
        return;
    updating = 1;
    const std::int32_t position = form.MMControl1->Position();
    const std::int32_t length = form.MMControl1->Length();

    const std::optional<int> percent = playedpercent(position, length);
    // The slider is left alone during a drag, and is written only when the percentage differs from
    // its value.
    if (percent && state.sliderdrag != 1 && form.Slider1->Value() != *percent) {
        state.sliderset = 1;
        form.Slider1->setValue(*percent);
        state.sliderset = 0;
        form.Label13->setCaption(convert::Str(*percent) + "%");
    }

    const std::optional<int> seconds = shownseconds(position, length, state.timemethod);
    if (!seconds) {
        // updating is still 1 here, so an event that calls updateled does not nest.
        forms::DoEvents();
    } else {
        // 187 seconds split into 3 minutes and 7 seconds, shown as the digits 0, 3, 0 and 7.
        const int minutes = *seconds / 60;
        const int rest = *seconds % 60;
        showDigit(form.Tens, state.ledtens, minutes / 10);
        showDigit(form.Ones, state.ledones, minutes % 10);
        showDigit(form.Tenths, state.ledtenths, rest / 10);
        showDigit(form.Hundredths, state.ledhundredths, rest % 10);
    }
    updating = 0;
}

void resetled() {
    Form1Base& form = form1();
    const QPixmap zero = form.ImageList1->ListImages(state.display * 10 + 1);
    for (forms::Image* digit : {form.Tens, form.Ones, form.Tenths, form.Hundredths})
        digit->setPicture(zero);
    showcolon(1);
    // The caches follow the zeros just painted; an old value could make showDigit skip a digit
    // that has to change.
    state.ledtens = 0;
    state.ledones = 0;
    state.ledtenths = 0;
    state.ledhundredths = 0;
}

// The blink may stop with the colon in either state, so the picture is set back to kind 1, the one
// resetled shows.
void stopblink() {
    if (!form1().Timer3->Enabled())
        return;
    form1().Timer3->setEnabled(false);
    showcolon(1);
}

} // namespace cantivo
