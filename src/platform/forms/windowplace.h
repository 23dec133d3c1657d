#pragma once
// Where a window opens on the screen.

namespace forms {

class Form;

// Centred on the screen: left = screen width / 2 - window width / 2, top likewise (the whole
// window, its frame included).
void centreWindow(Form& window);
// Centred, then at the remembered Left and Top, each only when it is not 0. A remembered place
// that lies off every screen centres the window, so that it can always be reached.
void placeWindow(Form& window, int left, int top);

} // namespace forms
