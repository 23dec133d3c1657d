#pragma once
// The seven-segment digits and the colons of the time display, in the three colour sets.

class PictureSet;

void drawTimeDisplayPictures(PictureSet& out);
