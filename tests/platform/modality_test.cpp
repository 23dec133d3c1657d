// Modal forms: the one in front takes the user's input, the forms behind it take none, and
// windows that are not forms (a help window, the tray icon) take it all the same.
#include "platform/forms/commandbutton.h"
#include "platform/forms/form.h"
#include "platform/forms/modality.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>

namespace {

// A form with one button that counts its clicks.
struct CountingForm {
    explicit CountingForm(const char* caption) : button(new forms::CommandButton(&form, "Go")) {
        form.setCaption(caption);
        form.Move(0, 0, 3000, 2000);
        button->Move(150, 150, 1200, 450);
        button->Click = [this] { ++clicks; };
    }
    forms::Form form;
    forms::CommandButton* button;
    int clicks = 0;
};

// A plain window of the program that is not a form, such as the help window.
struct PlainWindow {
    PlainWindow() : button(new QPushButton("Go", &window)) {
        window.resize(200, 100);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
    QWidget window;
    QPushButton* button;
    int clicks = 0;
};

// Runs inside the modal loop of form, then closes it.
void whileModal(forms::Form& form, std::function<void()> inside) {
    QTimer::singleShot(0, &form, [&form, inside] {
        inside();
        form.Unload();
    });
    form.ShowModal();
}

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class ModalityTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.form.Show();
        help.window.show();
        settle();
    }
    void clickAll() {
        for (QPushButton* b : std::initializer_list<QPushButton*>{main.button, dialog.button,
                                                                  box.button, help.button})
            QTest::mouseClick(b, Qt::LeftButton);
    }
    std::map<std::string, int> clicks() const {
        return {{"main", main.clicks},
                {"dialog", dialog.clicks},
                {"box", box.clicks},
                {"help", help.clicks}};
    }

    CountingForm main{"Main"};
    CountingForm dialog{"Dialog"};
    CountingForm box{"Box"};
    PlainWindow help;
};

TEST_F(ModalityTest, OnlyTheModalFormInFrontAndWindowsThatAreNotFormsTakeClicks) {
    std::map<std::string, int> withDialog, withBox, afterBox;
    QWidget *front = nullptr, *frontOverBox = nullptr;
    whileModal(dialog.form, [&] {
        front = forms::ActiveModal();
        clickAll();
        withDialog = clicks();
        whileModal(box.form, [&] {
            frontOverBox = forms::ActiveModal();
            clickAll();
            withBox = clicks();
        });
        clickAll();
        afterBox = clicks();
    });
    EXPECT_EQ(front, &dialog.form);
    EXPECT_EQ(frontOverBox, &box.form);
    using Clicks = std::map<std::string, int>;
    EXPECT_EQ(withDialog, (Clicks{{"main", 0}, {"dialog", 1}, {"box", 0}, {"help", 1}}));
    // The box shown over the dialog blocks the dialog in turn.
    EXPECT_EQ(withBox, (Clicks{{"main", 0}, {"dialog", 1}, {"box", 1}, {"help", 2}}));
    EXPECT_EQ(afterBox, (Clicks{{"main", 0}, {"dialog", 2}, {"box", 1}, {"help", 3}}));

    // Closed, nothing blocks any more.
    EXPECT_EQ(forms::ActiveModal(), nullptr);
    QTest::mouseClick(main.button, Qt::LeftButton);
    EXPECT_EQ(main.clicks, 1);
}

TEST_F(ModalityTest, ABlockedFormKeepsItsCloseBoxShutAndCodeStillClosesIt) {
    // The window system's close request, as a window manager's close box sends it.
    const auto closeBox = [](forms::Form& f) {
        QCloseEvent request;
        QSpontaneKeyEvent::setSpontaneous(&request);
        QCoreApplication::sendEvent(f.windowHandle(), &request);
        return !f.Loaded();
    };
    bool closedByBox = true, closedByCode = false;
    whileModal(dialog.form, [&] {
        closedByBox = closeBox(main.form);
        main.form.close();
        closedByCode = !main.form.Loaded();
    });
    EXPECT_FALSE(closedByBox);
    EXPECT_TRUE(closedByCode);
    main.form.Show();
    settle();
    EXPECT_TRUE(closeBox(main.form));
}

TEST_F(ModalityTest, AFormBroughtToTheFrontLeavesTheFocusToTheModalWindowThatBlocksIt) {
    QWidget *focused = nullptr, *activeAfterBringing = nullptr, *activeAfterActivating = nullptr;
    QWidget* helpFocused = nullptr;
    whileModal(dialog.form, [&] {
        focused = forms::BringToFront(main.form);
        settle();
        activeAfterBringing = QApplication::activeWindow();
        // The main window activated by other means (the window manager, a click on it).
        main.form.activateWindow();
        settle();
        activeAfterActivating = QApplication::activeWindow();
        helpFocused = forms::BringToFront(help.window);
    });
    EXPECT_EQ(focused, &dialog.form);
    EXPECT_EQ(activeAfterBringing, &dialog.form);
    EXPECT_EQ(activeAfterActivating, &dialog.form);
    EXPECT_EQ(helpFocused, &help.window);
    // Without a modal window the form itself takes the focus.
    EXPECT_EQ(forms::BringToFront(main.form), &main.form);
}

TEST_F(ModalityTest, AMinimisedModalFormComesBackWhenTheFormItBlocksIsActivated) {
    bool minimisedBefore = true, minimisedAfter = true;
    QWidget* active = nullptr;
    whileModal(dialog.form, [&] {
        dialog.form.setState(forms::WindowState::Minimized);
        settle();
        minimisedBefore = dialog.form.isMinimized();
        // The user clicks the main window, which the window manager activates.
        main.form.activateWindow();
        settle();
        minimisedAfter = dialog.form.isMinimized();
        active = QApplication::activeWindow();
    });
    EXPECT_TRUE(minimisedBefore);
    EXPECT_FALSE(minimisedAfter);
    EXPECT_EQ(active, &dialog.form);
}

TEST_F(ModalityTest, AModalFormHiddenByItsOwnHandlerStopsBlockingAtOnce) {
    bool blockedWhileShown = false, blockedAfterHiding = true;
    dialog.button->Click = [&] {
        blockedWhileShown = forms::BlockedByModal(&main.form);
        dialog.form.setVisible(false);
        blockedAfterHiding = forms::BlockedByModal(&main.form);
    };
    QTimer::singleShot(0, &dialog.form, [&] { QTest::mouseClick(dialog.button, Qt::LeftButton); });
    dialog.form.ShowModal();
    EXPECT_TRUE(blockedWhileShown);
    EXPECT_FALSE(blockedAfterHiding);
    dialog.form.Unload();
}

} // namespace
