#pragma once
// The window's pop-up menu operation: the menu opens at the mouse, on the side of the pointer
// where it fits the screen, so that the pointer never lies on an item when it opens (a second
// click of a slow double click then closes the menu instead of choosing an item). Returns
// when the menu has closed; a chosen item's command runs from inside it.

#include <QPoint>
#include <QRect>
#include <QSize>

class QMenu;

namespace forms {

void PopupMenu(QMenu& menu);

// The top-left corner of a menu of that size for the pointer at mouse on that screen area:
// right of and below the pointer, or left of and above it where the menu would not fit.
QPoint popupPlace(QPoint mouse, QSize menu, QRect screen);

} // namespace forms
