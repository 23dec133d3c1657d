#pragma once
// The message box's animated icon, the tray and application icons and the small pictures
// of the main window and the secondary windows.

class PictureSet;

void drawIcons(PictureSet& out);
