// The presets viewer: the twelve slots shown, edited and stored back.
#include "mainwindow/form1fixture.h"

#include "core/settings.h"
#include "dialogs/presetsviewer.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QFile>
#include <QTest>

#include <functional>

using cantivo::state;

namespace {

// Adds twelve preset slots with known contents to the main window fixture. A test changes them
// through the viewer and then looks at the shared state, or at the settings file written from it.
class PresetsViewerTest : public testsupport::Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        makeForm();
        // Slots count from 1, and only the even ones get a file: slot 4 holds "/music/4" and
        // "Song4.mid", slot 3 holds "/music/3" and no file.
        for (size_t n = 1; n <= 12; ++n) {
            state.presetpath[n] = QStringLiteral("/music/%1").arg(n);
            state.presetfile[n] = n % 2 == 0 ? QStringLiteral("Song%1.mid").arg(n) : QString();
        }
    }
    static cantivo::Form8& viewer() { return cantivo::form8(); }
    static void type(forms::TextBox* box, const QString& text) {
        // The old text is deleted by a key of its own, because typing an empty text sends no key
        // and would leave the box as it was.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Opens the viewer with "View", runs edit in it, then clicks the button captioned answer.
    void view(const QString& answer, std::function<void()> edit) {
        // The answer is set up before the press: the viewer is modal, so the press does not return
        // until the viewer has been closed.
        testsupport::answerNextModal(answer, {}, [&](QWidget* w) {
            EXPECT_EQ(w, &viewer());
            edit();
        });
        form->Command16->press();
    }
    static QStringList settingsLines() {
        // Saving first makes the lines reflect the slots as they are now. A file that cannot be
        // opened gives an empty list, which fails the checks for wanted lines.
        cantivo::saveini();
        QFile f(cantivo::settingsFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split("\r\n")
                                           : QStringList();
    }
};

TEST_F(PresetsViewerTest, EditsReachTheSlotsAndTheSettingsFile) {
    // 0 is neither the viewer's 8 nor the main window's 1, so the check below also fails if the
    // edits never ran.
    cantivo::int16 seenCode = 0;
    view("OK", [&] {
        // The viewer is the current window while it is open.
        EXPECT_TRUE(QTest::qWaitFor([] { return viewer().isActiveWindow(); }));
        seenCode = state.curwin;
        EXPECT_EQ(viewer().Text1[4]->Text(), "/music/4");
        EXPECT_EQ(viewer().text2[4]->Text(), "Song4.mid");
        EXPECT_EQ(viewer().Caption(), "View Presets");
        type(viewer().Text1[3], "  /songs/new  "); // blanks around a folder go
        type(viewer().text2[3], "New.mid");
        type(viewer().Text1[4], ""); // a file without a folder goes too
        type(viewer().Text1[5], "/folder/only");
        type(viewer().text2[6], "");
    });
    EXPECT_EQ(seenCode, 8);
    EXPECT_EQ(state.curwin, 1);
    EXPECT_EQ(state.presetpath[3], "/songs/new");
    EXPECT_EQ(state.presetfile[3], "New.mid");
    // Nobody touched the file name of slot 4: it goes because its folder was emptied. Slot 6 is
    // the opposite case, where the file goes and the folder stays.
    EXPECT_EQ(state.presetpath[4], "");
    EXPECT_EQ(state.presetfile[4], "");
    EXPECT_EQ(state.presetpath[5], "/folder/only");
    EXPECT_EQ(state.presetfile[5], "");
    EXPECT_EQ(state.presetpath[6], "/music/6");
    EXPECT_EQ(state.presetfile[6], "");
    const QStringList lines = settingsLines();
    for (const char* wanted : {"PresetPath03=/songs/new", "PresetFileName03=New.mid",
                               "PresetPath05=/folder/only", "PresetFileName08=Song8.mid"})
        EXPECT_TRUE(lines.contains(wanted)) << wanted;
    // An empty value leaves no line at all, not a key with nothing after it.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith("PresetPath04=")) << line.toStdString();
        EXPECT_FALSE(line.startsWith("PresetFileName06=")) << line.toStdString();
    }
}

TEST_F(PresetsViewerTest, ClearAllStoresNothingUntilOk) {
    const auto before = state.presetpath;
    view("Cancel", [] {
        // The button empties the boxes only. Cancel then leaves the slots alone, which the second
        // opening confirms by showing "/music/12" again.
        viewer().Command3->press();
        EXPECT_EQ(viewer().Text1[12]->Text(), "");
        EXPECT_EQ(viewer().text2[12]->Text(), "");
    });
    EXPECT_EQ(state.presetpath, before);
    view("OK", [] {
        EXPECT_EQ(viewer().Text1[12]->Text(), "/music/12"); // each opening shows the slots
        viewer().Command3->press();
    });
    for (size_t n = 1; n <= 12; ++n) {
        EXPECT_EQ(state.presetpath[n], "") << n;
        EXPECT_EQ(state.presetfile[n], "") << n;
    }
}

TEST_F(PresetsViewerTest, TheViewerOpensWhereItWasLastClosed) {
    // With no stored place the viewer chooses its own. Only the top is moved, so the stored left
    // must equal the one the window opened with.
    state.f8top = 0;
    state.f8left = 0;
    int firstLeft = 0;
    view("Cancel", [&] {
        firstLeft = viewer().Left();
        viewer().Move(viewer().Left(), 1500);
    });
    EXPECT_EQ(state.f8top, 1500);
    EXPECT_EQ(state.f8left, firstLeft);
    state.f8left = 0; // a coordinate of 0 is not applied: the window stays centred across
    view("Cancel", [&] {
        EXPECT_EQ(viewer().Top(), 1500);
        // With a screen 15000 wide and a window 5000 wide the left would be 7500 - 2500 = 5000.
        EXPECT_EQ(viewer().Left(), forms::Screen::Width() / 2 - viewer().OuterWidth() / 2);
    });
}

} // namespace
