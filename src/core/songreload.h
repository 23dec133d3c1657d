#pragma once
// Loading the current song again, paused at its start.

namespace cantivo {

// Opens songpath on the player and pauses it at its start. A "Pause" never reports a song
// end, so Notify stays on for the "Play" that later starts it.
void reloadpaused();

} // namespace cantivo
