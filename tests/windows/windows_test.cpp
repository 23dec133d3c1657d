// Every window of the program opened as its user opens it, each checked for being whole: the
// inside its Part gives it (the main window: the outer size of each layout), every control
// within it, every caption within its control.
#include "wholewindow.h"

#include "core/dialogs.h"
#include "dialogs/aboutbox.h"
#include "dialogs/movedialog.h"
#include "dialogs/noteswindow.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/presetsviewer.h"
#include "dialogs/quicktip.h"
#include "dialogs/songinfowindow.h"
#include "mainwindow/playbackfixture.h"
#include "msgbox/dlgbox.h"
#include "msgbox/txtbox.h"
#include "platform/convert/filenames.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "platform/forms/togglebutton.h"
#include "playlists/drivefinder.h"
#include "playlists/playlisteditor.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <QGuiApplication>
#include <QScreen>

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <functional>
#include <tuple>

namespace {

using cantivo::state;
using ::testing::IsEmpty;

const QString VolumesQuestion = QStringLiteral(
    "You are about to kill all volume settings you have saved ('RemVol' button on the main "
    "screen) for files in the current directory.  This will delete all '.vol' files.  Are you "
    "sure you want to continue?");

// The size that a window of the Part has: its inside, or for a window whose Part gives only
// its controls, the size it was made with, whose inside keeps the margins of its design.
struct Inside {
    int width, height;
    bool controlsOnly = false;
};

class WindowsTest : public testsupport::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        form->OnLoad = {};
        form->Load();
        state.extended = 0;
        state.beeps = 0;
        writeSongs({"Aria.mid", "Bolero.mid"}, 60000);
        listFolder();
        form->applyLargeOrNormalLayout();
        form->Show();
        form->File1->setListIndex(0);
        forms::DoEvents();
    }

    static void expectWhole(const forms::Form& window, Inside inside) {
        SCOPED_TRACE(window.Caption().toStdString());
        EXPECT_EQ(window.size(),
                  QSize(forms::toPixels(inside.width), forms::toPixels(inside.height)));
        EXPECT_THAT(testsupport::cutControls(window, testsupport::Holds::EveryControl), IsEmpty());
        EXPECT_THAT(testsupport::captionsThatDoNotFit(window), IsEmpty());
        if (inside.controlsOnly)
            expectMargins(window, forms::toPixels(120));
    }
    // Every control at least margin pixels from the window's edges.
    static void expectMargins(const QWidget& window, int margin) {
        const QRect held = window.rect().adjusted(margin, margin, -margin, -margin);
        for (const QWidget* w : window.findChildren<QWidget*>()) {
            if (!dynamic_cast<const forms::Geometry*>(w) || !w->isVisibleTo(&window) ||
                w->parentWidget() != &window)
                continue;
            EXPECT_TRUE(held.contains(w->geometry()))
                << "a control at " << w->x() << ", " << w->y() << " comes closer than " << margin
                << " pixels to the edge";
        }
    }
    // Opens a modal window with open, runs check on it while it is open, then closes it with
    // the button captioned close.
    static void whileModalOpen(const std::function<void()>& open, const QString& close,
                               const std::function<void(QWidget*)>& check) {
        bool seen = false;
        testsupport::answerNextModal(close, {}, [&](QWidget* w) {
            seen = true;
            check(w);
        });
        open();
        EXPECT_TRUE(seen) << "no window opened to close with " << close.toStdString();
    }
    static void expectModalWhole(const std::function<void()>& open, const QString& close,
                                 Inside inside) {
        whileModalOpen(open, close, [&](QWidget* w) {
            auto* window = dynamic_cast<forms::Form*>(w);
            ASSERT_NE(window, nullptr);
            expectWhole(*window, inside);
        });
    }
};

TEST_F(WindowsTest, TheMainWindowKeepsTheOuterSizeOfEachLayout) {
    const struct {
        const char* layout;
        std::function<void(cantivo::Form1&)> apply;
        int width, height;
    } layouts[] = {
        {"normal",
         [](cantivo::Form1& f) {
             state.extended = 0;
             f.applyLargeOrNormalLayout();
         },
         6500, 6510},
        {"large display",
         [](cantivo::Form1& f) {
             state.extended = 1;
             f.applyLargeOrNormalLayout();
         },
         9000, 6510},
        {"playlist mode",
         [](cantivo::Form1& f) {
             state.playlistmode = 1;
             f.applyPlaylistArrangement();
         },
         9000, 6510},
        {"playlist mode, normal",
         [](cantivo::Form1& f) {
             state.extended = 0;
             f.applyLargeOrNormalLayout();
         },
         6500, 6510},
        {"compact", [](cantivo::Form1& f) { f.applyCompactLayout(); }, 2740, 4140},
    };
    // The longest value of each statistic beside its caption.
    form->Label6->setCaption("1+ Hr.");
    form->Label13->setCaption("100%");
    form->Label2->setCaption("32767");
    form->Label4->setCaption("N/A");
    form->Label10->setCaption("Random Playback");
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.layout);
        l.apply(*form);
        forms::DoEvents();
        EXPECT_EQ(form->frameGeometry().size(),
                  QSize(forms::toPixels(l.width), forms::toPixels(l.height)));
        // The playlist mode's banner starts just inside the normal layout's right edge and
        // reaches on into the large display's width.
        EXPECT_THAT(testsupport::cutControls(*form, testsupport::Holds::EveryControlItShows,
                                             {form->Image5}),
                    IsEmpty());
        // The lock's box is only as wide as its tick: "vol lock" beside it is its caption.
        EXPECT_THAT(testsupport::captionsThatDoNotFit(*form, {form->Check1}), IsEmpty());
    }
}

TEST_F(WindowsTest, EveryDialogHasTheInsideOfItsPart) {
    expectModalWhole([this] { form->Command3->press(); }, "OK", {7680, 6075});
    expectModalWhole([this] { form->Command5->press(); }, "Cancel - Don't Move",
                     {6615, 6255, true});
    expectModalWhole([this] { form->Command16->press(); }, "Cancel", {5985, 5835});
    // The about box opens over the options dialog.
    whileModalOpen(
        [this] { form->Command1->press(); }, "Cancel",
        [](QWidget*) {
            expectWhole(cantivo::form2(), {6735, 6645});
            expectModalWhole([] { cantivo::form2().Command2->press(); }, "OK", {7065, 6345});
        });

    form->Command7->press();
    expectWhole(cantivo::form4(), {6240, 4560, true});
    cantivo::form4().Command2->press();
    form->Command21->press();
    expectWhole(cantivo::quicktip(), {6315, 3285});
    cantivo::quicktip().Unload();
}

TEST_F(WindowsTest, ThePlaylistEditorAndTheDriveFinderHoldTheirControls) {
    state.playlistmode = 1;
    form->applyPlaylistArrangement();
    whileModalOpen([this] { form->Command13->press(); }, "Done",
                   [](QWidget*) {
                       expectWhole(cantivo::form9(), {9540, 6180, true});
                       expectModalWhole([] { cantivo::form9().Command8->press(); }, "Done",
                                        {6300, 6240, true});
                   });
}

TEST_F(WindowsTest, TheMessageAndInputBoxesHoldTheLongestTextsTheyShow) {
    const struct {
        QString text;
        cantivo::int16 style;
        const char* answer;
    } messages[] = {
        {VolumesQuestion, 1, "No"},
        // The longest below 80 characters: 12 points, after a line break.
        {"Error - MCI Device may be in use or file may be corrupt or have been deleted.", 0, "OK"},
    };
    for (const auto& m : messages) {
        expectModalWhole([&] { cantivo::dlgmsg(m.text, m.style, "Please verify..."); }, m.answer,
                         {5250, 4185});
    }
    state.confirmexit = 1;
    expectModalWhole([this] { form->Command2->press(); }, "No", {5250, 4185});
    expectModalWhole([this] { form->Command18->press(); }, "Cancel", {5535, 1620});
}

// Centred on the screen, but for the frame that the window system may have added after the
// window was placed.
void expectCentred(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QPoint off = outer.center() - QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE(std::abs(off.x()), outer.width() - window.width() + 1)
        << window.windowTitle().toStdString();
    EXPECT_LE(std::abs(off.y()), outer.height() - window.height() + 1)
        << window.windowTitle().toStdString();
}

TEST_F(WindowsTest, AWindowWithoutAPlaceOnTheScreenOpensCentred) {
    const struct {
        cantivo::int32 *left, *top;
        std::function<void()> open;
        const char* close;
    } windows[] = {
        {&state.f2left, &state.f2top, [this] { form->Command1->press(); }, "Cancel"},
        {&state.f3left, &state.f3top, [this] { form->Command3->press(); }, "OK"},
        {&state.f6left, &state.f6top, [this] { form->Command5->press(); }, "Cancel - Don't Move"},
        {&state.f8left, &state.f8top, [this] { form->Command16->press(); }, "Cancel"},
        {&state.f5left, &state.f5top, [] { cantivo::form5().ShowModal(); }, "OK"},
    };
    // None remembered, or a place off every screen (only its left, or both).
    const std::pair<cantivo::int32, cantivo::int32> places[] = {
        {0, 0}, {30000, 1500}, {-30000, -30000}};
    for (const auto& w : windows) {
        for (const auto& [left, top] : places) {
            SCOPED_TRACE(std::to_string(left) + ", " + std::to_string(top));
            *w.left = left;
            *w.top = top;
            whileModalOpen(w.open, w.close, [](QWidget* opened) { expectCentred(*opened); });
        }
    }
    // The notes window, which is not modal, the same way.
    for (const auto& [left, top] : places) {
        state.f4left = left;
        state.f4top = top;
        form->Command7->press();
        expectCentred(cantivo::form4());
        cantivo::form4().Command2->press();
    }
    // The playlist editor, of playlist mode.
    state.playlistmode = 1;
    form->applyPlaylistArrangement();
    for (const auto& [left, top] : places) {
        state.f11left = left;
        state.f11top = top;
        whileModalOpen([this] { form->Command13->press(); }, "Done",
                       [](QWidget*) { expectCentred(cantivo::form9()); });
    }
}

// A remembered place against where each window opens: kept exactly where the user can
// reach the title bar (its top 30 pixels over a third of its width), centred otherwise.
TEST_F(WindowsTest, ARememberedPlaceIsKeptOnlyWhereTheTitleBarCanBeReached) {
    // The notes window, which is not modal, the same way.
    for (const auto& [left, top, kept] :
         {std::tuple{1200, 900, true},
          {-3000, -3000, false},
          {forms::Screen::Width() - forms::toTwips(40), 900, false}}) {
        state.f4left = left;
        state.f4top = top;
        form->Command7->press();
        if (kept)
            EXPECT_EQ(cantivo::form4().pos(), QPoint(forms::toPixels(left), forms::toPixels(top)));
        else
            expectCentred(cantivo::form4());
        cantivo::form4().Command2->press();
    }
    const struct {
        forms::Form* window;
        cantivo::int32 *left, *top;
        std::function<void()> open;
        const char* close;
    } windows[] = {
        {&cantivo::form2(), &state.f2left, &state.f2top, [this] { form->Command1->press(); },
         "Cancel"},
        {&cantivo::form3(), &state.f3left, &state.f3top, [this] { form->Command3->press(); }, "OK"},
        {&cantivo::form6(), &state.f6left, &state.f6top, [this] { form->Command5->press(); },
         "Cancel - Don't Move"},
        {&cantivo::form8(), &state.f8left, &state.f8top, [this] { form->Command16->press(); },
         "Cancel"},
        {&cantivo::form5(), &state.f5left, &state.f5top, [] { cantivo::form5().ShowModal(); },
         "OK"},
        {&cantivo::form9(), &state.f11left, &state.f11top,
         [this] {
             // The playlist editor, of playlist mode.
             state.playlistmode = 1;
             form->applyPlaylistArrangement();
             form->Command13->press();
         },
         "Done"},
    };
    const int screenW = forms::Screen::Width();
    const int screenH = forms::Screen::Height();
    for (const auto& w : windows) {
        const int width = w.window->OuterWidth();
        const int height = w.window->OuterHeight();
        const struct {
            int left, top;
            bool kept;
        } places[] = {
            {1200, 900, true},
            {screenW - width, screenH - height, true},
            // A little more than a third of the width on the screen.
            {screenW - width / 3 - forms::toTwips(10), 900, true},
            // Slivers at each edge.
            {screenW - forms::toTwips(40), 900, false},
            {-(width - forms::toTwips(40)), 900, false},
            {1200, screenH - forms::toTwips(20), false},
            {1200, -forms::toTwips(20), false},
            {-3000, -3000, false},
            {18300, 14700, false},
            {-30000, 1500, false},
        };
        for (const auto& p : places) {
            SCOPED_TRACE(w.window->Caption().toStdString() + " at " + std::to_string(p.left) +
                         ", " + std::to_string(p.top));
            *w.left = p.left;
            *w.top = p.top;
            whileModalOpen(w.open, w.close, [&](QWidget*) {
                if (p.kept) {
                    EXPECT_EQ(w.window->Left(), p.left);
                    EXPECT_EQ(w.window->Top(), p.top);
                } else {
                    expectCentred(*w.window);
                }
            });
        }
    }
}

// The test platform gives every window a frame of 2 pixels on each side once it is shown: a
// box centred by its inside alone sits 2 pixels off in each direction.
void expectCentredByItsFrame(const QWidget& window) {
    const QPoint off =
        window.frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
    ASSERT_NE(window.frameGeometry(), window.geometry()) << "no frame to centre by";
    EXPECT_LE(std::abs(off.x()), 1) << window.windowTitle().toStdString();
    EXPECT_LE(std::abs(off.y()), 1) << window.windowTitle().toStdString();
}

TEST_F(WindowsTest, EveryBoxIsCentredByItsOuterFrame) {
    state.confirmexit = 1;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        whileModalOpen([this] { form->Command2->press(); }, "No",
                       [](QWidget* box) { expectCentredByItsFrame(*box); });
        whileModalOpen([this] { form->Command18->press(); }, "Cancel",
                       [](QWidget* box) { expectCentredByItsFrame(*box); });
        whileModalOpen([this] { form->Command1->press(); }, "Cancel",
                       [](QWidget* box) { expectCentredByItsFrame(*box); });
        form->Command21->press();
        forms::DoEvents();
        expectCentredByItsFrame(cantivo::quicktip());
        cantivo::quicktip().Unload();
    }
}

TEST_F(WindowsTest, AWindowOpensWhereItWasRememberedOnTheScreen) {
    state.f8left = 1200;
    state.f8top = 900;
    whileModalOpen([this] { form->Command16->press(); }, "Cancel",
                   [](QWidget*) {
                       EXPECT_EQ(cantivo::form8().Left(), 1200);
                       EXPECT_EQ(cantivo::form8().Top(), 900);
                   });
}

// What a window shows of a name: its title, captions, tooltips, the rows of its lists and
// the boxes that only show text. The text boxes that the user edits keep a name's exact
// characters, so that what the user confirms names the same file.
QStringList shownTexts(const QWidget& window) {
    QStringList out{window.windowTitle()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        out << w->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            out << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            out << button->text();
        else if (const auto* box = qobject_cast<const QLineEdit*>(w); box && box->isReadOnly())
            out << box->text();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
            for (const QModelIndex& row :
                 view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, QString(), -1,
                                      Qt::MatchContains | Qt::MatchRecursive))
                out << row.data().toString();
        }
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                out << combo->itemText(i);
        }
    }
    return out;
}

// The texts that show a byte that is not UTF-8 as other than the replacement mark.
QStringList unmarkedBytes(const QStringList& texts) {
    QStringList out;
    for (const QString& text : texts) {
        if (text != convert::shownName(text))
            out << text;
    }
    return out;
}

TEST_F(WindowsTest, ANameThatIsNotUtf8ShowsTheReplacementMarkWhereverItIsShown) {
    const QByteArray base = QFile::encodeName(dir.path());
    const QByteArray folder = base + "/caf\xE9", file = folder + "/caf\xE9.mid";
    ASSERT_EQ(::mkdir(folder, 0755), 0);
    // Qt's own removal of the test's folder cannot spell these names.
    const auto removeByBytes = qScopeGuard([&] {
        ::unlink(file);
        ::rmdir(folder);
    });
    song(60000, "latin.mid");
    ASSERT_EQ(std::rename(base + "/latin.mid", file), 0);
    state.extended = 1;
    form->applyLargeOrNormalLayout();
    ASSERT_TRUE(form->Dir1->setPath(convert::nameFromBytes(folder)));
    form->File1->setListIndex(0);
    // "M +", then the first preset button: the preset holds the song.
    form->Command8->press();
    form->preset[1]->click();
    ASSERT_EQ(state.presetfile[1], convert::nameFromBytes("Caf\xE9.mid"));

    const QString mark = QString::fromUtf8("Caf\xEF\xBF\xBD.mid");
    EXPECT_EQ(form->preset[1]->toolTip(), mark);
    EXPECT_TRUE(
        form->Text1->Text().contains(QString::fromUtf8("/caf\xEF\xBF\xBD/caf\xEF\xBF\xBD.mid")))
        << form->Text1->Text().toStdString();
    EXPECT_THAT(unmarkedBytes(shownTexts(*form) << form->Text1->Text()), IsEmpty());
    whileModalOpen([this] { form->Command3->press(); }, "OK",
                   [](QWidget* w) { EXPECT_THAT(unmarkedBytes(shownTexts(*w)), IsEmpty()); });
    whileModalOpen([this] { form->Command5->press(); }, "Cancel - Don't Move",
                   [](QWidget* w) { EXPECT_THAT(unmarkedBytes(shownTexts(*w)), IsEmpty()); });
    form->Command7->press();
    EXPECT_THAT(unmarkedBytes(shownTexts(cantivo::form4())), IsEmpty());
    cantivo::form4().Command2->press();
}

} // namespace
