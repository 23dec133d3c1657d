#pragma once
// The banners at the top of the message box and the secondary windows, and the main
// window's playlist-mode picture: the emblem and a title on a blue band over faint staff lines.

class PictureSet;

void drawBanners(PictureSet& out);
