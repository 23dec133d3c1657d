// The tray window over the program's start-up and shutdown.
#include "trayfixture.h"

#include "core/settings.h"
#include "msgbox/dlgbox.h"
#include "platform/forms/label.h"
#include "platform/forms/modality.h"
#include "support/modalanswer.h"

#include <QDir>
#include <QFile>

using cantivo::state;

namespace {

// Built on Form1Test and not on TrayTest, because here makeForm(true) has to decide whether the
// tray is loaded. Tests that open the menu therefore call watch() themselves after makeForm.
class TrayStartUpTest : public testsupport::Form1Test, public testsupport::TrayMenuAnswer {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        // Without a settings file each test starts from the defaults, whatever an earlier one
        // wrote.
        QFile::remove(cantivo::settingsFile());
    }
    static void writeSettings(const QByteArray& options) {
        QDir().mkpath(QFileInfo(cantivo::settingsFile()).path());
        QFile f(cantivo::settingsFile());
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Options]\r\n" + options);
    }
    static cantivo::TrayMenuItems& items() { return cantivo::trayform().items; }
};

// With no options written the tray is loaded, so that is the default. The main window has to show
// in both cases.
TEST_F(TrayStartUpTest, TheTrayOptionDecidesWhetherStartUpLoadsTheTray) {
    const struct {
        QByteArray options;
        bool loaded;
    } cases[] = {{"", true}, {"ShowTray=0\r\nShowBar=1\r\n", false}};
    for (const auto& c : cases) {
        writeSettings(c.options);
        makeForm(true);
        EXPECT_EQ(cantivo::trayform().Loaded(), c.loaded) << c.options.constData();
        EXPECT_TRUE(form->isVisible()) << c.options.constData();
        // The tray window is closed apart from the form, so that the next case does not find it
        // still loaded.
        cantivo::closetrayform();
        form.reset();
    }
}

TEST_F(TrayStartUpTest, StartUpInPlaylistModeDisablesTheSongItems) {
    writeSettings("Playlist=1\r\n");
    makeForm(true);
    ASSERT_TRUE(cantivo::trayform().Loaded());
    for (QAction* item : {items().mnuNext, items().mnuPause, items().mnuStop})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
}

TEST_F(TrayStartUpTest, QuitAsksFirstAndNoKeepsTheProgramRunning) {
    makeForm(true);
    watch();
    QString question, title;
    testsupport::answerNextModal("No", {}, [&](QWidget* box) {
        // The question is read while the box is up, before "No" closes it.
        question = msgbox::dlgbox().Label1->Caption();
        title = box->windowTitle();
    });
    choose(cantivo::trayform().mnuQuit);
    EXPECT_EQ(question, "\r\nAre you sure you want to quit Cantivo?");
    EXPECT_EQ(title, "Confirm Exit");
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(cantivo::trayform().Loaded());
}

TEST_F(TrayStartUpTest, AQuitRequestWhileTheExitQuestionIsUpIsTheSameRequest) {
    for (const char* answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        makeForm(true);
        watch();
        int boxes = 0;
        testsupport::answerNextModal(answer, {}, [&](QWidget* box) {
            // The count would reach 2 if the second request opened a box of its own. The menu
            // itself still opens, as choose() checks.
            ++boxes;
            // Quit chosen from the tray menu again: no second box opens over the first.
            choose(cantivo::trayform().mnuQuit);
            EXPECT_EQ(forms::ActiveModal(), box);
        });
        if (QByteArray(answer) == "Yes") {
            // A confirmed exit leaves Unload by the ProgramEnded exception, whereas a refused one
            // returns false and keeps both windows loaded.
            EXPECT_THROW(form->Unload(), testsupport::ProgramEnded);
        } else {
            EXPECT_FALSE(form->Unload());
            EXPECT_TRUE(form->Loaded());
            EXPECT_TRUE(cantivo::trayform().Loaded());
        }
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(testsupport::dropPendingModalAnswers(), 0);
        cantivo::closetrayform();
        form.reset();
    }
}

TEST_F(TrayStartUpTest, ShutdownTakesTheIconAway) {
    makeForm(true);
    ASSERT_TRUE(cantivo::trayform().Loaded());
    // Turns the exit question off, so no modal answer has to be prepared.
    state.confirmexit = 0;
    EXPECT_THROW(form->Unload(), testsupport::ProgramEnded);
    EXPECT_FALSE(cantivo::trayform().Loaded());
    EXPECT_FALSE(cantivo::trayform().Timer1.Enabled());
    EXPECT_EQ(cantivo::traymenu(), nullptr);
}

} // namespace
