/*
 * Computes a window's top left corner from the screen's size and its own outer size, and gives the
 * form the centre point to keep. Screen width 15000 and window width 6000 give left 4500.
 */
#include "windowplace.h"

#include "form.h"
#include "runtime.h"

namespace forms {

void centreWindow(Form& window) {
    window.Move(Screen::Width() / 2 - window.OuterWidth() / 2,
                Screen::Height() / 2 - window.OuterHeight() / 2);
    window.keepCentred(Screen::Width() / 2, Screen::Height() / 2);
}

void placeWindow(Form& window, int left, int top) {
    // Centring first settles the axis whose remembered value is 0.
    centreWindow(window);
    if (left == 0 && top == 0)
        return;
    if (left != 0)
        window.setLeft(left);
    if (top != 0)
        window.setTop(top);
    // Tested on the position and size the window now has, after both axes are set.
    if (!Screen::TitleBarShows(window.Left(), window.Top(), window.OuterWidth(),
                               window.OuterHeight())) {
        const int x = Screen::PointerScreenCentreX();
        const int y = Screen::PointerScreenCentreY();
        window.Move(x - window.OuterWidth() / 2, y - window.OuterHeight() / 2);
        window.keepCentred(x, y);
    }
}

} // namespace forms
