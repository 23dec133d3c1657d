#include "windowplace.h"

#include "form.h"
#include "runtime.h"

namespace forms {

void centreWindow(Form& window) {
    window.Move(Screen::Width() / 2 - window.OuterWidth() / 2,
                Screen::Height() / 2 - window.OuterHeight() / 2);
}

void placeWindow(Form& window, int left, int top) {
    centreWindow(window);
    if (left != 0)
        window.setLeft(left);
    if (top != 0)
        window.setTop(top);
    if (!Screen::Shows(window.Left(), window.Top(), window.OuterWidth(), window.OuterHeight()))
        centreWindow(window);
}

} // namespace forms
