#pragma once
// The main window's animation: a small level meter whose bars dance while a song plays.
// Frame 1, the resting picture, shows every bar at its lowest step.

class PictureSet;

void drawEqualiserFrames(PictureSet& out);
