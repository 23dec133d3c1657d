// "Song Information...": the song information window, for MIDI songs only.
#include "form1.h"

#include "core/dialogs.h"
#include "core/songnames.h"
#include "dialogs/songinfowindow.h"
#include "platform/forms/listbox.h"
#include "state/sharedstate.h"

namespace cantivo {

void Form1::Command3_Click() {
    if (File1->ListCount() == 0 || File1->ListIndex() < 0)
        return;
    if (isMidiSong(state.songpath))
        form3().ShowModal();
    else
        dlgmsg("Song Information works only with MIDI files.", 0, "Error");
}

} // namespace cantivo
