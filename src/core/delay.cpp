// The pause between songs.
#include "delay.h"

#include "form1base.h"
#include "state/sharedstate.h"

#include "media/mci/mmcontrol.h"
#include "platform/clock/clock.h"
#include "platform/convert/convert.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"

#include <algorithm>
#include <vector>

namespace cantivo {

namespace {

constexpr int LongestPauseMs = 60000;

// The pauses under way. A pause ended while a window opened during it is still up returns
// only when that window closes; another song's pause may begin and end meanwhile. The end of
// a pause ends them all.
std::vector<platform::NestedWait*>& runningPauses() {
    static std::vector<platform::NestedWait*> pauses;
    return pauses;
}

// The number of songs started so far: a pause that sees it change was overtaken by a song.
unsigned long long songStarts = 0;

int pauseMs() {
    const double ms = convert::roundHalfEven(state.autodelaytime * 1000.0);
    return static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(LongestPauseMs)));
}

} // namespace

void enddelay() {
    state.delaydone = 1;
    for (platform::NestedWait* pause : runningPauses())
        pause->end();
}

void songstarted() {
    ++songStarts;
    if (runningPauses().empty())
        return;
    form1().Timer1->setEnabled(false);
    enddelay();
}

bool waitdelay() {
    const unsigned long long startsBefore = songStarts;
    Form1Base& f = form1();
    const int ms = pauseMs();
    f.Timer1->setInterval(ms);
    state.delaydone = 0;
    f.MMControl1->setCommand(QStringLiteral("Close"));
    // The find box and the "Reset" button too: either would start a song meanwhile.
    for (QWidget* control : std::initializer_list<QWidget*>{
             f.Command1, f.Command3, f.Command4, f.Command5, f.Command18, f.Command24, f.Frame2,
             f.Command7, f.Command9, f.Drive1, f.Dir1, f.File1, f.text2, f.SSCommand1})
        control->setEnabled(false);
    f.Command6->setCaption(QStringLiteral("Cancel Dly"));
    f.setCaption("Delaying " + convert::StrTrimmed(state.autodelaytime) + " Second(s)...");
    state.delaying = 1;
    if (ms == 0) {
        state.delaydone = 1;
    } else {
        f.Timer1->setEnabled(true);
        platform::NestedWait pause;
        runningPauses().push_back(&pause);
        if (state.delaydone == 0)
            pause.run();
        std::erase(runningPauses(), &pause);
    }

    for (QWidget* control : std::initializer_list<QWidget*>{f.Command1, f.Command3, f.Frame2})
        control->setEnabled(true);
    if (state.playlistmode == 0) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{f.Command4, f.Command5, f.Command18, f.Command24})
            control->setEnabled(true);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{f.Command7, f.Command9, f.Drive1,
                                                            f.Dir1, f.File1, f.text2, f.SSCommand1})
        control->setEnabled(true);
    f.Command6->setCaption(QStringLiteral("Reset List"));
    state.delaying = 0;
    return songStarts == startsBefore;
}

} // namespace cantivo
