// The pop-up menu opens at the pointer, on the side where it fits, never under the pointer.
#include "platform/forms/popupmenu.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The menu starts one pixel right of and below the pointer; where it would overrun the screen, it
// ends just before the pointer instead. At x = 1200 the right side would need columns 1201 to
// 1336, so the left edge becomes 1200 - 136 = 1064. At x = 1143 the last column is 1144 + 136 - 1
// = 1279, which still fits.
TEST(PopupMenu, OpensBesideThePointerOnTheSideWhereItFits) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize menu(136, 230);
    const struct {
        const char* where;
        QPoint mouse;
        QPoint topLeft;
    } cases[] = {
        {"room everywhere: right and below", {400, 300}, {401, 301}},
        {"at the right edge: left of the pointer", {1200, 300}, {1064, 301}},
        {"at the bottom: above the pointer", {400, 1000}, {401, 770}},
        {"in the bottom right corner", {1279, 1023}, {1143, 793}},
        {"a tray icon at the top right", {1268, 12}, {1132, 13}},
        {"just fits on the right", {1279 - 136, 300}, {1144, 301}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const QPoint at = forms::popupPlace(c.mouse, menu, screen);
        EXPECT_EQ(at, c.topLeft);
        const QRect placed(at, menu);
        EXPECT_FALSE(placed.contains(c.mouse));
        EXPECT_TRUE(screen.contains(placed));
    }
    // Room on neither side: the menu keeps to the right of the pointer.
    EXPECT_EQ(forms::popupPlace({100, 50}, {300, 80}, {0, 0, 320, 200}), QPoint(101, 51));
}

TEST(PopupMenu, TheOpenMenuLiesBesideThePointer) {
    QMenu menu;
    for (const char* item : {"Next Song", "Pause", "Stop", "Show", "Hide", "Quit"})
        menu.addAction(QString::fromLatin1(item));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint mouse(screen.right() - 5, screen.top() + 5);
    QCursor::setPos(mouse);
    ASSERT_EQ(QCursor::pos(), mouse);
    QRect opened;
    // Queued before the call, because PopupMenu runs the open menu's event loop; the timer fires
    // inside it, notes the geometry and closes the menu so that the call returns.
    QTimer::singleShot(0, &menu, [&] {
        opened = menu.geometry();
        menu.close();
    });
    forms::PopupMenu(menu);
    // Needed first: an empty rectangle contains no point, so the next check would pass even if the
    // menu had never been measured.
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_FALSE(opened.contains(mouse)) << opened.x() << "," << opened.y();
    EXPECT_TRUE(screen.contains(opened));
}

} // namespace
