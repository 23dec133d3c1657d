#include "popupmenu.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace forms {

namespace {

// The start of the menu along one axis: just past the pointer, or ending just before it.
int side(int pointer, int length, int first, int last) {
    if (pointer + length > last && pointer - length >= first)
        return pointer - length;
    return pointer + 1;
}

} // namespace

QPoint popupPlace(QPoint mouse, QSize menu, QRect screen) {
    return {side(mouse.x(), menu.width(), screen.left(), screen.right()),
            side(mouse.y(), menu.height(), screen.top(), screen.bottom())};
}

void PopupMenu(QMenu& menu) {
    const QPoint mouse = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(mouse);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        menu.exec(mouse);
        return;
    }
    // The size that the menu will have when it opens.
    menu.ensurePolished();
    menu.exec(popupPlace(mouse, menu.sizeHint(), screen->availableGeometry()));
}

} // namespace forms
