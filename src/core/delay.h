#pragma once
// The pause between songs.

namespace cantivo {

// Waits autodelaytime seconds (0 to 60) with the device closed and the song-changing controls
// off, letting other events run meanwhile; "Cancel Dly" ends the wait early.
void waitdelay();
// Ends the running pause at once.
void enddelay();

} // namespace cantivo
