#pragma once
// The digit time display.

namespace cantivo {

void resetled();
void updateled();
void stopblink();

// Shows colon picture kind (1 normal, 2 the pause and last-seconds blink, 3 and 4 the two
// pictures of the stopped blink) in the current colour.
void showcolon(int kind);

// Gives the song-text box and the statistics labels the colour of `display` (1 orange,
// 2 red, any other value green).
void colourdisplaytext();

} // namespace cantivo
