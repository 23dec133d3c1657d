// Restoring the program from the tray: the window that was current ends in front and active,
// also a modal one.
#include "trayfixture.h"

#include "core/dialogs.h"
#include "core/help.h"
#include "core/noteswindow.h"
#include "dialogs/form4.h"
#include "dialogs/form5.h"
#include "msgbox/dlgbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"

#include <QApplication>
#include <QTimer>

using cantivo::state;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class TrayRestoreTest : public testsupport::TrayTest {
protected:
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

} // namespace
