// Restoring the program from the tray: the window that was current ends in front and active,
// also a modal one; a main window hidden when the tray host goes away comes back by itself.
#include "trayfixture.h"

#include "core/dialogs.h"
#include "core/help.h"
#include "core/noteswindow.h"
#include "dialogs/aboutbox.h"
#include "dialogs/noteswindow.h"
#include "msgbox/dlgbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "platform/forms/windowstyle.h"

#include <QApplication>
#include <QTimer>

using cantivo::state;
using testsupport::advance;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class TrayRestoreTest : public testsupport::TrayTest {
protected:
    void TearDown() override {
        tray().trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
        TrayTest::TearDown();
    }
    // Hides the main window as the tray's Hide does, restores, and tells which window is
    // active once the window system has done what was asked.
    QWidget* activeAfterRestore() {
        form->hide();
        settle();
        tray().restore();
        settle();
        EXPECT_TRUE(form->isVisible());
        return QApplication::activeWindow();
    }
};

TEST_F(TrayRestoreTest, TheCurrentWindowEndsActiveInFrontOfTheMainWindow) {
    song(60000, "Aria.mid");
    listFolder();
    form->File1->setListIndex(0);
    form->Show();
    settle();

    // The notes window, clicked into after it opened.
    cantivo::reopennoteswindow();
    cantivo::form4().activateWindow();
    settle();
    ASSERT_EQ(state.curwin, 4);
    EXPECT_EQ(activeAfterRestore(), &cantivo::form4());
    cantivo::closenoteswindow();

    // The modal about box, and a message box.
    QWidget* active = nullptr;
    QTimer::singleShot(0, form.get(), [&] {
        active = activeAfterRestore();
        cantivo::form5().Command1->click();
    });
    cantivo::showaboutbox();
    EXPECT_EQ(active, &cantivo::form5());

    active = nullptr;
    QTimer::singleShot(0, form.get(), [&] {
        active = activeAfterRestore();
        msgbox::dlgbox().Command1->click();
    });
    cantivo::dlgmsg("Saved.", 0, "Notes");
    EXPECT_EQ(active, &msgbox::dlgbox());
}

TEST_F(TrayRestoreTest, AHiddenMainWindowComesBackWhenTheTrayHostGoesAway) {
    static bool host = true;
    tray().trayAvailable = [] { return host; };
    state.exstyle = forms::GetWindowLongA(form.get(), forms::GWL_EXSTYLE) & ~forms::WS_EX_APPWINDOW;
    state.exstyleapp = state.exstyle | forms::WS_EX_APPWINDOW;
    const struct {
        const char* what;
        bool hostBefore, hidden, hostAfter;
        cantivo::int16 showbar;
        bool shown;
        bool ownTaskbarButton;
    } cases[] = {
        {"hidden when the host goes", true, true, false, 0, true, true},
        {"hidden, with its taskbar button", true, true, false, 1, true, true},
        {"visible when the host goes", true, false, false, 0, true, false},
        {"hidden while the host stays", true, true, true, 0, false, false},
        {"hidden without a host all along", false, true, false, 0, false, false},
    };
    for (const auto& c : cases) {
        state.showbar = c.showbar;
        forms::SetWindowLongA(form.get(), forms::GWL_EXSTYLE,
                              c.showbar != 0 ? state.exstyleapp : state.exstyle);
        form->Show();
        host = c.hostBefore;
        advance(500);
        if (c.hidden)
            form->hide();
        host = c.hostAfter;
        advance(500);
        EXPECT_EQ(form->isVisible(), c.shown) << c.what;
        EXPECT_EQ(forms::GetWindowLongA(form.get(), forms::GWL_EXSTYLE) == state.exstyleapp,
                  c.ownTaskbarButton)
            << c.what;
    }
}

} // namespace
