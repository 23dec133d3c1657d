#pragma once
// The main window's control group: the fifteen controls that disablecontrols switches off
// and enablecontrols switches on again. Command1 ("Options...") marks the group's state: the
// group is off exactly when Command1 is disabled.

#include "state/sharedstate.h"

namespace cantivo {

void disablecontrols();
// Empties the find box; when the group was off, switches it on again (in playlist mode
// without Delete, Rename, Explore and Move) and, when noselect is 0, selects the current song
// in the song list without starting it. Changes nothing during the pause between songs.
void enablecontrols(int16 noselect);
// The drive and folder lists alone.
void dirdisable();
void direnable();

} // namespace cantivo
