// "RemVol": remembers the volume sliders and the lock for the playing MIDI song, or forgets
// them.
#include "form1.h"

#include "core/dialogs.h"
#include "core/rememberedvolume.h"
#include "core/songnames.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/slider.h"
#include "platform/fs/fs.h"
#include "state/sharedstate.h"

namespace cantivo {

void Form1::Command14_Click() {
    const std::int32_t mode = MMControl1->Mode();
    if (mode != mci::ModePlaying && mode != mci::ModePaused) {
        dlgmsg("Can't save volume settings - no file is currently playing.", 0, "Error");
        return;
    }
    if (!isMidiSong(state.songname)) {
        dlgmsg("Volume settings apply to .MID/.RMI files only.", 0, "Error");
        return;
    }
    // The song of the click is the one the question is about, whatever plays by the answer.
    const QString name = state.songname;
    const QString path = volumefilepath(state.songpath);
    if (dlgmsg("This will remember the current volume settings for " + name +
                   " and adjust them appropriately the next time you play the song.  Click YES "
                   "to remember the settings, NO to forget the settings.",
               1, "Choose an option") == 1) {
        const fs::Result written =
            writerememberedvolume(path, {Slider2->Value(), Slider3->Value(), Check1->Value()});
        if (written.ok)
            dlgmsg("Volume settings remembered for " + name, 0, "Done.");
        else
            dlgmsg("Error saving volume settings - " + written.description, 0, "Error");
        return;
    }
    (void)fs::removeFile(path);
    dlgmsg("Volume settings forgotten for " + name + ".", 0, "Done.");
}

} // namespace cantivo
