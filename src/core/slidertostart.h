#pragma once
// Moving the position slider back to the start of the song.

namespace cantivo {

// Puts the position slider to 0 unless a resume position is pending; the slider's own
// handlers do nothing meanwhile.
void slidertostart();

} // namespace cantivo
