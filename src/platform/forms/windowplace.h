#pragma once
// Where a window opens on the screen.

namespace forms {

class Form;

// Centred on the screen: left = screen width / 2 - window width / 2, top likewise (the whole
// window, its frame included). A window centred here stays centred when the window manager's
// frame arrives after it was placed.
void centreWindow(Form& window);
// At the remembered Left and Top, each only when it is not 0, and centred on the screen
// otherwise. A remembered place is used only where the user can reach the window's title bar
// (Screen::TitleBarShows); otherwise the window is centred on the screen with the pointer.
void placeWindow(Form& window, int left, int top);

} // namespace forms
