// "Next" of the compact window: the oldest song handed over while the program plays the song
// of its command line. Songs that cannot be opened any more are passed over silently.
#include "form1.h"

#include "core/playback.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "platform/forms/slider.h"
#include "platform/fs/fs.h"
#include "state/sharedstate.h"

namespace cantivo {

void Form1::Command19_Click() {
    while (List2->ListCount() != 0) {
        const QString path = List2->List(0);
        List2->RemoveItem(0);
        if (!fs::canOpenForReading(path)) {
            forms::DoEvents();
            continue;
        }
        state.songname = path;
        state.songpath = path;
        state.busy = 0;
        stopsong();
        state.sliderset = 1;
        Slider1->setValue(0);
        state.sliderset = 0;
        playsong();
        MMControl1->setEnabled(true);
        return;
    }
}

} // namespace cantivo
