#pragma once
// The pause between songs.

namespace cantivo {

// Waits autodelaytime seconds (0 to 60) with the device closed and the song-changing controls
// off, letting other events run meanwhile; "Cancel Dly" ends the wait early. A song that
// starts meanwhile (a hand-over, the tray, a restart of the queue) ends it too: then the
// result is false, and the caller, whose next song that would have been, starts nothing and
// stops nothing more.
bool waitdelay();
// Ends the running pause at once.
void enddelay();
// Called by every song start that plays: a pause under way ends, and its waitdelay returns
// false.
void songstarted();

} // namespace cantivo
