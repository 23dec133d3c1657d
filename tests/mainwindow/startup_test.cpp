/*
 * Starts the main window from different settings files, command lines and shared states, and
 * closes it again by several routes. What start-up is to read, be it the settings file under
 * XDG_CONFIG_HOME or a field of the global state, must be in place before makeForm() runs. A test
 * that starts more than one window destroys the old one and puts a fresh SharedState in place, so
 * that nothing carries over. The end of the program arrives as a ProgramEnded exception, which
 * lets the test go on. Answers to message boxes are arranged before the call that opens them,
 * since that call waits for the box.
 */
#include "form1fixture.h"

#include "media/mci/mmcontrol.h"
#include "msgbox/dlgbox.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

using cantivo::state;
using testsupport::Form1Test;

TEST_F(Form1Test, StartUpWithoutSettingsLeavesTheDefaults) {
    makeForm(true);
    // The values are copied here, after start-up has run. Turning them all into double lets one
    // loop compare fields of different types.
    struct {
        const char* name;
        double value;
        double expected;
    } defaults[] = {
        {"beeps", double(state.beeps), 1},
        {"showtips", double(state.showtips), 1},
        {"playlistmode", double(state.playlistmode), 0},
        {"lowercase", double(state.lowercase), 1},
        {"animated", double(state.animated), 1},
        {"display", double(state.display), 0},
        {"extended", double(state.extended), 1},
        {"timemethod", double(state.timemethod), 0},
        {"resettype", double(state.resettype), 0},
        {"autoreset", double(state.autoreset), 1},
        {"autohide", double(state.autohide), 0},
        {"autorepeat", double(state.autorepeat), 0},
        {"autonotes", double(state.autonotes), 0},
        {"allowwav", double(state.allowwav), 0},
        {"continuous", double(state.continuous), 0},
        {"reverse", double(state.reverse), 0},
        {"confirmexit", double(state.confirmexit), 1},
        {"autodelay", double(state.autodelay), 0},
        {"autodelaytime", state.autodelaytime, 2},
        {"previewtime", double(state.previewtime), 5},
        {"showbar", double(state.showbar), 0},
        {"showtray", double(state.showtray), 1},
        {"presetpathonly", double(state.presetpathonly), 0},
        {"playmode", double(state.playmode), 0},
        {"onehour", double(state.onehour), 3600000},
        {"loading", double(state.loading), 0},
        {"busy", double(state.busy), 0},
        {"resumepos", double(state.resumepos), 0},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(d.value, d.expected) << d.name;
    EXPECT_TRUE(state.movetodir.isEmpty());
    // The second style is the first with one more bit set; all its other bits must be carried
    // over.
    EXPECT_EQ(state.exstyleapp, state.exstyle | 0x40000);
    EXPECT_EQ(form->Caption(), "Cantivo");
    EXPECT_TRUE(form->isVisible());
    // Sizes are in twips, 15 to a pixel here: 9000 by 6510 is 600 by 434 pixels.
    EXPECT_EQ(form->Width(), 9000);
    EXPECT_EQ(form->Height(), 6510);
    EXPECT_EQ(form->MMControl1->DeviceType(), "Sequencer");
    EXPECT_EQ(form->MMControl1->UpdateInterval(), 500);
    // The folder depends on where the test runs, so it is only required to be set.
    EXPECT_FALSE(state.startdir.isEmpty());
}

TEST_F(Form1Test, TheWindowStartsCentredUnlessBothPositionsAreKnown) {
    makeForm(true);
    // Half the screen less half the window: on a screen 19200 twips wide the left edge is at 9600
    // - 4500 = 5100.
    EXPECT_EQ(form->Left(), forms::Screen::Width() / 2 - 9000 / 2);
    EXPECT_EQ(form->Top(), forms::Screen::Height() / 2 - 6510 / 2);
    // The old window goes first, while the state it worked with is still in place; the second
    // start-up then begins from a fresh state.
    form.reset();
    state = cantivo::SharedState{};
    // Only one of the two known: centred all the same.
    QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME") + "/cantivo");
    QFile ini(qEnvironmentVariable("XDG_CONFIG_HOME") + "/cantivo/cantivo.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Window Positions]\r\nLeft=1200\r\nTop=900\r\n");
    // Closing writes the buffered text to disk; until then start-up might find the file empty.
    ini.close();
    makeForm(true);
    // Both keys are in the file, so the saved place is used instead of the centred one.
    EXPECT_EQ(form->Left(), 1200);
    EXPECT_EQ(form->Top(), 900);
    ini.remove();
}

TEST_F(Form1Test, ASavedPlaceIsKeptOnlyWhereTheTitleBarCanBeReached) {
    // The window is 9000 x 6510 twips (600 x 434 pixels); its title bar is its top 30 pixels.
    const int screenW = forms::Screen::Width();
    const int screenH = forms::Screen::Height();
    // Worked out at 15 twips a pixel, the title bar is 450 twips high. At screenW - 3000, 200 of
    // its 600 pixels can be reached, which is enough; at screenW - 900 only 60 can. At screenH -
    // 300 just 20 of its 30 pixels of height show. With a top of -900 it lies wholly above the
    // screen, however much of the window below it can be seen.
    const struct {
        int left, top;
        bool kept;
    } cases[] = {
        {1200, 900, true},
        // Partly off the left edge, the title bar mostly on the screen.
        {-1200, 900, true},
        // A third of the title bar's width on the screen, at the right edge.
        {screenW - 3000, 900, true},
        // Slivers at each edge: 60 pixels of width, or less than the title bar's height.
        {screenW - 900, 900, false},
        {-(9000 - 900), 900, false},
        {1200, screenH - 300, false},
        {1200, -(6510 - 600), false},
        {-1200, -900, false},
        {-3000, -3000, false},
        // Off every screen.
        {2000000000, 900, false},
        {-2000000000, 900, false},
        {1200, 99999999, false},
        {1200, -700000, false},
    };
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + "/cantivo";
    QDir().mkpath(config);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
        form.reset();
        state = cantivo::SharedState{};
        QFile ini(config + "/cantivo.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Window Positions]\r\nLeft=" + QByteArray::number(c.left) +
                  "\r\nTop=" + QByteArray::number(c.top) + "\r\n");
        ini.close();
        makeForm(true);
        if (c.kept) {
            EXPECT_EQ(form->Left(), c.left);
            EXPECT_EQ(form->Top(), c.top);
        } else {
            // A place that is refused is dropped as a pair: even where only one coordinate is out
            // of reach, both go back to the centre.
            EXPECT_EQ(form->Left(), screenW / 2 - 9000 / 2);
            EXPECT_EQ(form->Top(), screenH / 2 - 6510 / 2);
        }
        ini.remove();
    }
}

TEST_F(Form1Test, DisplayColourReachesTheStatisticsLabels) {
    // Start-up sets no default for the colour; what the state holds when it runs is used.
    state.display = 1;
    auto& f = makeForm(true);
    EXPECT_EQ(f.Label10->ForeColor(), QColor(0xFF, 0x99, 0x00));
    EXPECT_EQ(f.Label5->ForeColor(), QColor(0xFF, 0x99, 0x00));
}

TEST_F(Form1Test, ClosingAsksFirstAndNoKeepsItOpen) {
    makeForm(true);
    QString question, title;
    // Runs while the box is open. Question and title are copied out here because the checks come
    // after close() has returned, when the box has been answered.
    testsupport::answerNextModal("No", {}, [&](QWidget* box) {
        question = msgbox::dlgbox().Label1->Caption();
        title = box->windowTitle();
    });
    form->close();
    EXPECT_EQ(question, "\r\nAre you sure you want to quit Cantivo?");
    EXPECT_EQ(title, "Confirm Exit");
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->isVisible());

    testsupport::answerNextModal("Yes");
    // The close event itself: the end of the program must not unwind through the toolkit's
    // own close handling, which is built without exceptions.
    QCloseEvent close;
    EXPECT_THROW(QCoreApplication::sendEvent(form.get(), &close), testsupport::ProgramEnded);
}

TEST_F(Form1Test, WithoutConfirmationTheWindowClosesAtOnce) {
    makeForm(true);
    // Must come after makeForm(), as start-up leaves the setting at 1. No answer is arranged,
    // since no question may appear.
    state.confirmexit = 0;
    EXPECT_THROW(form->Unload(), testsupport::ProgramEnded);
}

TEST_F(Form1Test, ACommandLineSongThatCannotOpenEndsTheProgramWithAMessage) {
    // One case for each way to fail: a folder that does not exist, a file name of 304 characters
    // where Linux file systems commonly allow 255 bytes, and an argument of over a million
    // characters.
    const struct {
        QString commandLine;
        const char* message;
    } cases[] = {
        {"/nonexistent/folder/song.mid", "\r\nError on Command Line - Path not found."},
        {"/tmp/" + QString(300, 'n') + ".mid",
         "\r\nError on Command Line - Bad file name or number."},
        {"/" + QString(1024 * 1024, 'x'),
         "\r\nError on Command Line - The command line is too long."},
    };
    for (const auto& c : cases) {
        form.reset();
        cantivo::state = cantivo::SharedState{};
        QString message, title;
        // The message appears during start-up itself, so the answer has to be waiting before
        // makeForm(), which here ends in the exception and never returns a window.
        testsupport::answerNextModal("OK", {}, [&](QWidget* box) {
            message = msgbox::dlgbox().Label1->Caption();
            title = box->windowTitle();
        });
        EXPECT_THROW(makeForm(true, c.commandLine), testsupport::ProgramEnded);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(title, "Error!");
    }
}

TEST_F(Form1Test, ACommandLineSongGetsTheCompactWindowWithATaskbarButton) {
    // The test program's own file serves as the song: it is sure to exist and its path is
    // absolute. The checks concern the window and the state, not playback.
    const QString song = QCoreApplication::applicationFilePath();
    makeForm(true, song);
    EXPECT_EQ(state.playmode, 3);
    // The saved fields keep the user's own values while the compact window overrides them: the
    // tray setting goes from 1 to 0 and the taskbar setting from 0 to 1, with the old values held
    // here.
    EXPECT_EQ(state.savedmode, 0);
    EXPECT_EQ(state.savedshowtray, 1);
    EXPECT_EQ(state.savedshowbar, 0);
    EXPECT_EQ(state.showbar, 1);
    EXPECT_EQ(state.showtray, 0);
    EXPECT_EQ(state.loading, 1);
    EXPECT_EQ(state.songpath, song);
    EXPECT_EQ(form->Width(), 2740);
    EXPECT_EQ(form->Height(), 4140);
    EXPECT_TRUE(form->isVisible());
}

// Writes the settings file that the next start-up reads.
void writeSettings(const QByteArray& contents) {
    // Creates whatever folders are missing and does no harm when they exist. Without it the file
    // could not be opened on a first run.
    QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME") + "/cantivo");
    QFile ini(qEnvironmentVariable("XDG_CONFIG_HOME") + "/cantivo/cantivo.ini");
    // A failed ASSERT leaves only this function; the calling test is marked as failed but carries
    // on. Opening for writing also empties the file, so settings from an earlier call do not
    // linger.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(contents);
}

TEST_F(Form1Test, StartingHiddenWithoutATrayIconShowsTheWindowAllTheSame) {
    // No tray host here, so no icon could ever bring a hidden window back.
    for (const char* tray : {"ShowTray=1", "ShowTray=0"}) {
        SCOPED_TRACE(tray);
        state = cantivo::SharedState{};
        writeSettings(QByteArray("[Options]\r\nAutoHide=1\r\n") + tray + "\r\n");
        makeForm(true);
        // The window is shown, yet the user's setting stays as it was read.
        EXPECT_EQ(state.autohide, 1);
        EXPECT_TRUE(form->isVisible());
        form.reset();
    }
}

TEST_F(Form1Test, TheSessionsEndSavesTheSettingsWithoutAskingFirst) {
    makeForm(true);
    // With confirmation off, the test could not tell a skipped question from one that was never
    // due.
    ASSERT_EQ(state.confirmexit, 1);
    // Differs from the default of 0, so finding it in the file proves that this session's value
    // was saved.
    state.display = 2;
    EXPECT_THROW(form->endsession(), testsupport::ProgramEnded);
    QFile ini(qEnvironmentVariable("XDG_CONFIG_HOME") + "/cantivo/cantivo.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("Display=2"));
    ini.remove();
}

} // namespace
