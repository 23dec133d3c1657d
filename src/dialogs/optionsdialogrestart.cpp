// The last step of "OK": the play mode chosen, and a new pass through the play queue when the
// mode or what the queue holds has changed.
#include "optionsdialog.h"

#include "core/form1base.h"
#include "core/playback.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/runtime.h"
#include "platform/forms/slider.h"

namespace cantivo {

void Form2::applyPlayMode() {
    Form1Base& f = form1();
    if (Option1->Value() && modechg == 1) {
        state.playmode = 0;
        restartQueue("Random Playback", true);
        return;
    }
    if (Option2->Value() && modechg == 1) {
        state.playmode = 1;
        restartQueue(state.reverse != 0 ? "Reverse Alpha" : "Forward Alpha", true);
        return;
    }
    if (Option3->Value() && modechg == 1) {
        // Manual Select: the queue empties and the current song plays on.
        state.playmode = 2;
        f.Label10->setCaption("Manual Select");
        f.Label2->setCaption(QString::number(f.File1->ListCount()));
        f.Label4->setCaption("N/A");
        f.List1->Clear();
    }
    if (Option6->Value() && modechg == 1) {
        state.playmode = -1;
        state.userpaused = 0;
        restartQueue("Preview Mode", true);
    } else if (contchg == 1 && state.playmode < 2) {
        restartQueue(QString(), false);
    } else {
        Unload();
    }
}

void Form2::restartQueue(const QString& modeCaption, bool withCaptions) {
    Form1Base& f = form1();
    if (withCaptions) {
        f.Label10->setCaption(modeCaption);
        f.Label2->setCaption(QString::number(f.File1->ListCount()));
        if (state.continuous == 0)
            f.Label4->setCaption(QString::number(f.List1->ListCount()));
    }
    state.resumepos = 0;
    if (f.File1->ListCount() != 0) {
        setVisible(false);
        forms::DoEvents();
        state.sliderset = 1;
        f.Slider1->setValue(0);
        state.sliderset = 0;
    }
    resetlist();
    Unload();
}

} // namespace cantivo
