#pragma once
// A main window over a folder of the test's songs with the tray window loaded. The tray
// menu, when it opens, is seen and then answered: closed, or an item chosen with the keys.

#include "mainwindow/playbackfixture.h"

#include "core/playback.h"
#include "support/qtprinters.h"
#include "tray/trayform.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

namespace testsupport {

// Counts the openings of the tray menu and answers each: the item in `chosen` (then
// cleared) is chosen with the keys, otherwise the menu is closed.
class TrayMenuAnswer {
public:
    void watch() {
        QMenu* menu = cantivo::trayform().mnuBar();
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
            ++menusShown;
            QAction* choice = std::exchange(chosen, nullptr);
            QTimer::singleShot(0, menu, [menu, choice] {
                if (choice && !choice->isVisible())
                    ADD_FAILURE() << "the item " << choice->text().toStdString() << " is hidden";
                // A disabled item cannot be chosen: the user closes the menu.
                if (!choice || !choice->isVisible() || !choice->isEnabled()) {
                    menu->close();
                    return;
                }
                menu->setActiveAction(choice);
                QTest::keyClick(menu, Qt::Key_Return);
            });
        });
    }
    // Opens the menu with a right click and chooses item there.
    void choose(QAction* item) {
        chosen = item;
        rightClick();
        ASSERT_EQ(chosen, nullptr) << "the menu did not open";
    }
    // What the icon reports for a left or right click, and the event loop that then delivers
    // it.
    static void leftClick() { click(QSystemTrayIcon::Trigger); }
    static void rightClick() { click(QSystemTrayIcon::Context); }
    static void click(QSystemTrayIcon::ActivationReason reason) {
        emit cantivo::trayform().icon()->activated(reason);
        QCoreApplication::sendPostedEvents();
    }

    int menusShown = 0;
    QAction* chosen = nullptr;
};

class TrayTest : public PlaybackTest, public TrayMenuAnswer {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        cantivo::loadtrayform();
        ASSERT_TRUE(tray().Loaded());
        watch();
    }
    static cantivo::TrayForm& tray() { return cantivo::trayform(); }
    static cantivo::TrayMenuItems& items() { return tray().items; }
    // The tooltip after the next tick of the tray's timer.
    QString tooltipAfterTick() {
        advance(1200);
        return tray().icon()->toolTip();
    }
};

} // namespace testsupport
