#pragma once
// The small pictures of the standard controls: the multimedia control's Play, Pause and Stop
// buttons and the folder list's open and closed folders.

class PictureSet;

void drawControlGlyphs(PictureSet& out);
