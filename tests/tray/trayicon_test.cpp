// The tray icon: clicks that open the menu or restore the windows, the tooltip and the
// "Next Song" item that the tray's timer keeps up to date.
#include "trayfixture.h"

#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "support/modalanswer.h"

#include <QScopeGuard>
#include <QWindow>

using cantivo::state;
using testsupport::advance;

namespace {

class TrayIconTest : public testsupport::TrayTest {};

// Loads and unloads the tray window and compares the menu with its design state, first as
// TrayTest::SetUp leaves it and then after a second load.
TEST_F(TrayIconTest, LoadingPutsTheIconInPlaceWithItsMenuInTheDesignState) {
    EXPECT_EQ(tray().icon()->toolTip(), "Cantivo");
    EXPECT_TRUE(tray().icon()->isVisible());
    EXPECT_EQ(tray().mnuBar()->defaultAction(), tray().mnuActivate);
    QStringList shown;
    // Hidden actions are skipped and separators become "-", so the expected list is what a user
    // sees from top to bottom. The hidden sep1 is therefore missing from it and is checked on its
    // own below.
    for (QAction* a : tray().mnuBar()->actions()) {
        if (a->isVisible())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(shown, (QStringList{"Next Song", "Pause", "Stop", "-", "Raise Volume", "Lower Volume",
                                  "-", "Show", "Hide", "-", "About...", "-", "Quit Cantivo"}));
    EXPECT_TRUE(items().mnuPause->isEnabled());
    EXPECT_FALSE(items().sep1->isVisible());

    // Unloading takes the icon away; the setters then change nothing.
    cantivo::closetrayform();
    EXPECT_EQ(tray().icon(), nullptr);
    EXPECT_EQ(cantivo::traymenu(), nullptr);
    // There is no menu to act on here. The reload that follows proves the request was not kept for
    // later: Pause comes back enabled although false was asked for.
    cantivo::settrayitemenabled(cantivo::TrayItem::Pause, false);
    cantivo::loadtrayform();
    EXPECT_TRUE(items().mnuPause->isEnabled());
}

// Each case replays its releases over a hidden main window and looks at the menus twice, 299 ms
// and 300 ms after the last release, so that the length of the wait is pinned to the millisecond.
TEST_F(TrayIconTest, LeftReleasesRestoreOrOpenTheMenuByTheirTiming) {
    enum Release { Left, Right };
    const struct {
        const char* what;
        // The waits add up. In the third case the releases come at 0, 100 and 150 ms: the second
        // restores, the third starts a new wait, and the menu opens at 450 ms. With releases at 0
        // and 350 ms the first menu opens at 300 ms, before the second release, and the second at
        // 650 ms, which gives 1 and then 2.
        std::vector<std::pair<int, Release>> releases; // ms before each, which button
        int menusBy299;                                // menus 299 ms after the last release
        int menus;                                     // and 1 ms later
        int restores;
    } cases[] = {
        {"one left release opens the menu after 300 ms", {{0, Left}}, 0, 1, 0},
        {"two within 300 ms restore, without a menu", {{0, Left}, {250, Left}}, 0, 0, 1},
        {"a third starts a new wait", {{0, Left}, {100, Left}, {50, Left}}, 0, 1, 1},
        {"a release after 300 ms is a new first one", {{0, Left}, {350, Left}}, 1, 2, 0},
        {"a right release opens the menu at once", {{0, Right}}, 1, 1, 0},
        {"a right release leaves the count alone", {{0, Left}, {50, Right}, {50, Left}}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        menusShown = 0;
        int restores = 0;
        // The form starts hidden, so if it is visible after a release, that release restored it.
        form->hide();
        for (const auto& [wait, button] : c.releases) {
            advance(wait);
            button == Left ? leftClick() : rightClick();
            // The form is hidden again at once, otherwise it would still be visible after the next
            // release and one restore would be counted twice.
            if (form->isVisible()) {
                ++restores;
                form->hide();
            }
        }
        advance(299);
        EXPECT_EQ(menusShown, c.menusBy299) << c.what;
        advance(1);
        EXPECT_EQ(menusShown, c.menus) << c.what;
        EXPECT_EQ(restores, c.restores) << c.what;
        // With the count at zero and Timer2 off nothing is left pending, so the next case starts
        // from the same state as the first.
        EXPECT_EQ(tray().clickcount, 0) << c.what;
        EXPECT_FALSE(tray().Timer2.Enabled()) << c.what;
    }
}

TEST_F(TrayIconTest, AWindowThatAMenuCommandOpensLeavesTheMenuFree) {
    // The command chosen runs once the menu has closed: while the window that it opens is up,
    // and as soon as it has gone, a click on the icon opens the menu again.
    int menusWhileOpen = -1;
    // The answer has to be registered before choose(), because the box opens and is answered
    // inside that call. The first opening of the menu has already cleared `chosen`, so the menu
    // opened in this callback is just closed and asks for no second box.
    testsupport::answerNextModal("OK", {}, [&](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), "About Cantivo");
        const int before = menusShown;
        rightClick();
        menusWhileOpen = menusShown - before;
    });
    choose(tray().mnuAbout);
    EXPECT_EQ(menusWhileOpen, 1);
    const int before = menusShown;
    rightClick();
    EXPECT_EQ(menusShown, before + 1);
}

// The same check as for the right click, but by way of the 300 ms wait. The box comes up inside
// the outer advance(300), and its callback calls advance(300) again, so a second wait has to run
// to its end while the first call has not yet returned.
TEST_F(TrayIconTest, ALeftClickOpensTheMenuWhileAWindowOfTheLeftClickMenuIsUp) {
    int menusWhileOpen = -1;
    testsupport::answerNextModal("OK", {}, [&](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), "About Cantivo");
        const int before = menusShown;
        leftClick();
        advance(300);
        menusWhileOpen = menusShown - before;
    });
    // Set by hand, because choose() opens the menu with a right click and this test needs the left
    // one.
    chosen = tray().mnuAbout;
    leftClick();
    advance(300);
    EXPECT_EQ(chosen, nullptr) << "the menu did not open";
    EXPECT_EQ(menusWhileOpen, 1);
    const int before = menusShown;
    leftClick();
    advance(300);
    EXPECT_EQ(menusShown, before + 1);
}

TEST_F(TrayIconTest, NoClickIsHandledInsideTheIconsSignal) {
    // Qt may replace the icon's window while a menu or a modal window runs, so nothing may
    // run inside its handler.
    emit tray().icon()->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(menusShown, 0);
    emit tray().icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(tray().clickcount, 0);
    QCoreApplication::sendPostedEvents();
    // Both clicks are now delivered. The right one has opened its menu, while the left one is only
    // counted and opens the second menu when its 300 ms are over.
    EXPECT_EQ(menusShown, 1);
    EXPECT_EQ(tray().clickcount, 1);
    advance(300);
    EXPECT_EQ(menusShown, 2);
}

TEST_F(TrayIconTest, AClickCountsWhenItsButtonComesUp) {
    // A window under the pointer where the button goes down and up, as the window system
    // reports it.
    QWidget window;
    window.resize(40, 40);
    window.show();
    QWindow* surface = window.windowHandle();
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        Qt::MouseButton button;
    } cases[] = {{QSystemTrayIcon::Trigger, Qt::LeftButton},
                 {QSystemTrayIcon::Context, Qt::RightButton}};
    // The press comes first, so the button is already down when the icon reports the click. Until
    // the release nothing may be counted and no menu may open.
    for (const auto& c : cases) {
        menusShown = 0;
        QTest::mousePress(surface, c.button);
        click(c.reason);
        // 400 ms is longer than the 300 ms wait, so a wait wrongly started by the press would show
        // up here as a menu.
        advance(400);
        EXPECT_EQ(menusShown, 0) << "while the button is down, reason " << c.reason;
        EXPECT_EQ(tray().clickcount, 0);
        QTest::mouseRelease(surface, c.button);
        QCoreApplication::sendPostedEvents();
        advance(300);
        EXPECT_EQ(menusShown, 1) << "after the release, reason " << c.reason;
    }
    // A double click: two presses, each reported, each counted when it comes up.
    form->hide();
    QTest::mousePress(surface, Qt::LeftButton);
    click(QSystemTrayIcon::Trigger);
    QTest::mouseRelease(surface, Qt::LeftButton);
    QTest::mousePress(surface, Qt::LeftButton);
    click(QSystemTrayIcon::DoubleClick);
    QCoreApplication::sendPostedEvents();
    // Two presses but only one release so far, so one click counts and the form stays hidden. The
    // second release completes the pair. No time is advanced in between, so both fall within the
    // 300 ms.
    EXPECT_FALSE(form->isVisible());
    QTest::mouseRelease(surface, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TrayIconTest, APressOnAnIconThatWentAwayIsForgotten) {
    // Static, so that the lambdas can use it without capturing it. It outlives the test, which is
    // why the guard below sets it back to true, also when the test ends early.
    static bool host = true;
    tray().trayAvailable = [] { return host; };
    const auto restoreHost = qScopeGuard([] {
        tray().trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
        host = true;
    });
    QWidget window;
    window.resize(40, 40);
    window.show();
    QWindow* surface = window.windowHandle();
    // The forgotten press is dropped in one of two ways: the tray sees the host go and come back,
    // or, with no change of host seen, the icon reports a new press while the old one is still
    // pending.
    for (bool hostRestartSeen : {true, false}) {
        SCOPED_TRACE(hostRestartSeen ? "the host's restart seen" : "a new press first");
        menusShown = 0;
        form->hide();
        // The button goes down on the icon; the tray host goes away before it comes up, so
        // the release never reaches the program.
        QTest::mousePress(surface, Qt::LeftButton);
        click(QSystemTrayIcon::Trigger);
        if (hostRestartSeen) {
            host = false;
            // Each 600 ms gives the tray time to notice the change of host, first that it is gone
            // and then that it is back.
            advance(600);
            host = true;
            advance(600);
            // A release elsewhere in the program is no click on the icon.
            QTest::mouseRelease(surface, Qt::LeftButton);
            // The button has to be down again when the new icon reports its click, as it would be
            // for a real one.
            QTest::mousePress(surface, Qt::LeftButton);
        }
        // One click on the new icon.
        click(QSystemTrayIcon::Trigger);
        QTest::mouseRelease(surface, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        advance(300);
        // One menu and a form still hidden mean that exactly one click was counted. If the old
        // press had counted too, the two would have made a pair and restored the form.
        EXPECT_EQ(menusShown, 1);
        EXPECT_FALSE(form->isVisible()) << "restored as by a double click";
    }
}

TEST_F(TrayIconTest, RestoreBringsBackTheMainWindowFromHiddenOrMinimized) {
    form->Show();
    form->setState(forms::WindowState::Minimized);
    tray().restore();
    EXPECT_TRUE(form->isVisible());
    // Qt counts a minimized window as visible, so it is the state and not the visibility that
    // proves the restore here.
    EXPECT_EQ(form->State(), forms::WindowState::Normal);
    form->hide();
    choose(tray().mnuActivate);
    EXPECT_TRUE(form->isVisible());
    choose(tray().mnuHide);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TrayIconTest, TheTooltipCountsTheSongsPlayedInThePass) {
    QStringList names;
    // Padding to two digits gives Song01 to Song12, so that the order by name is also the order by
    // number.
    for (int i = 1; i <= 12; ++i)
        names << QStringLiteral("Song%1.mid").arg(i, 2, 10, QChar('0'));
    writeSongs(names, 3000);
    state.playmode = 1;
    showFolder();
    playUntilStarted(3);
    // With the third of twelve songs playing, nine are left, and 12 - 9 = 3 is the position that
    // the tooltip shows.
    EXPECT_EQ(form->Label4->Caption(), "9");
    EXPECT_EQ(tooltipAfterTick(), "Cantivo - Playing Song03.mid (3 of 12)");
}

TEST_F(TrayIconTest, TheTooltipFollowsThePlayer) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 60000);
    // Returns a function and not a text, because the song's name is known only once the case has
    // started it. The text is built after the tick.
    const auto playing = [](const QString& count) {
        return [count] { return "Cantivo - Playing " + state.songname + count; };
    };
    const struct {
        const char* what;
        cantivo::int32 playmode;
        cantivo::int32 continuous;
        std::function<void()> act;
        std::function<QString()> tooltip;
    } cases[] = {
        {"continuous play", 0, 1, [] {}, playing(" (Continuous)")},
        {"Manual Select has no count", 2, 0, [] {}, playing("")},
        {"paused", 2, 0, [] { tray().mnuPause_Click(); }, [] { return "Cantivo - Paused"; }},
        {"stopped", 2, 0, [] { cantivo::stopsong(); }, [] { return "Cantivo - Stopped"; }},
    };
    for (const auto& c : cases) {
        state.playmode = c.playmode;
        state.continuous = c.continuous;
        if (form->File1->ListCount() == 0) {
            showFolder();
        } else {
            // The selection is cleared first, so that choosing row 0 is a change even if that row
            // was already current. This starts the song afresh after the paused case.
            form->File1->setListIndex(-1);
            form->File1->setListIndex(0);
        }
        ASSERT_EQ(player().Mode(), mci::ModePlaying) << c.what;
        c.act();
        EXPECT_EQ(tooltipAfterTick(), c.tooltip()) << c.what;
    }
}

TEST_F(TrayIconTest, TheTooltipIsCutAt63CharactersKeepingACharacterWhole) {
    // "Cantivo - Playing " and 44 characters, then a character of two UTF-16 units.
    const QString note = QString::fromUtf8("\U0001F3B5");
    song(60000, "Y" + QString(43, u'x') + note + "tail.mid");
    listFolder();
    form->File1->setListIndex(0);
    const QString full = "Cantivo - Playing " + state.songname;
    ASSERT_EQ(full.indexOf(note), 62);
    const QString tip = tooltipAfterTick();
    // The fixed part has 18 characters and the name adds 44 before the note, which therefore
    // stands at index 62. The 63 characters kept are those 62 and the note, and as the note takes
    // two units, they are 64 units long. A cut at 63 units would leave half a note.
    EXPECT_EQ(tip, full.left(64));
    EXPECT_EQ(tip.toUcs4().size(), 63);
}

TEST_F(TrayIconTest, TheLastSongOfAPassShowsNoCount) {
    writeSongs({"Aria.mid", "Bolero.mid"}, 3000);
    state.playmode = 1;
    showFolder();
    playUntilStarted(2);
    // The queue is empty while the second of two songs plays, and in that case the tooltip carries
    // no "(2 of 2)".
    ASSERT_EQ(form->List1->ListCount(), 0);
    EXPECT_EQ(tooltipAfterTick(), "Cantivo - Playing Bolero.mid");
}

// Mode 2 follows the songs in File1, mode 3 follows Command19, and modes 0, 1 and -1 follow the
// queue in List1. In each row the two other sources say the opposite, so reading the wrong one
// fails the test.
TEST_F(TrayIconTest, NextSongIsEnabledByPlayMode) {
    const struct {
        cantivo::int32 playmode;
        bool songs, queue, queueButton;
        bool enabled;
    } cases[] = {
        {2, true, false, false, true}, {2, false, true, true, false},
        {3, false, false, true, true}, {3, true, true, false, false},
        {0, false, true, false, true}, {0, true, false, true, false},
        {1, false, true, false, true}, {-1, true, false, true, false},
    };
    for (const auto& c : cases) {
        state.playmode = c.playmode;
        form->File1->Clear();
        form->List1->Clear();
        if (c.songs)
            form->File1->AddItem("Aria.mid");
        if (c.queue)
            form->List1->AddItem("Aria.mid");
        form->Command19->setEnabled(c.queueButton);
        // The item starts in the state opposite to the expected one, so the check passes only if
        // the timer has set it.
        items().mnuNext->setEnabled(!c.enabled);
        advance(1200);
        EXPECT_EQ(items().mnuNext->isEnabled(), c.enabled) << "play mode " << c.playmode;
    }
}

} // namespace
