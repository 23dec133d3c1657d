#include "core/form1base.h"
#include "core/settings.h"
#include "platform/convert/filenames.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/togglebutton.h"
#include "platform/session/shutdownrequest.h"
#include "state/sharedstate.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

using cantivo::state;

namespace {

// The main window's controls that the settings file reads and fills.
class TestForm1 : public cantivo::Form1Base {
public:
    // The lambda counts clicks where the real window would act on the lock. The loop fills
    // preset[1] to preset[12], matching the numbers in the file's preset keys, so index 0 gets no
    // button here.
    TestForm1() {
        Check1 = new forms::CheckBox(this);
        Check1->Click = [this] { ++lockClicks; };
        Label10 = new forms::Label(this);
        Label4 = new forms::Label(this);
        Label2 = new forms::Label(this);
        File1 = new forms::ListBox(this, forms::SortKind::Text);
        for (int n = 1; n <= 12; ++n)
            preset[n] = new forms::ToggleButton(this);
    }
    // These bodies are empty so that a call from the code under test changes nothing, and a test
    // sees just what the reader put into the state and the controls.
    void shownbar() override {}
    void hidenbar() override {}
    void settips() override {}
    void refreshfiles() override {}
    void filepathchange() override {}
    void file1_Click() override {}
    void setvolume() override {}
    void Command19_Click() override {}
    void getsonginfo() override {}
    void applyLargeOrNormalLayout() override {}
    void applyFolderArrangement() override {}
    void applyPlaylistArrangement() override {}

    // Belongs to one form, so a test that needs a count from zero makes a new form, as
    // ReaderEdgeCases does for its cases.
    int lockClicks = 0;
};

// The defaults that start-up sets before the settings file is read.
void setStartupDefaults() {
    // Replacing the whole struct first drops whatever the last test or loop pass left; fields not
    // named below keep the struct's own initial values. The check box and the fixture's folder are
    // not part of the state and have to be reset separately.
    state = cantivo::SharedState{};
    state.loading = 1;
    state.showtips = 1;
    state.beeps = 1;
    state.previewtime = 5;
    state.animated = 1;
    state.extended = 1;
    state.lowercase = 1;
    state.showtray = 1;
    state.confirmexit = 1;
    state.onehour = 3600000;
    state.autoreset = 1;
    state.autodelaytime = 2;
}

// Every value the settings file keeps, as text, so that a difference names its variable.
QStringList persisted(const TestForm1& form, const QString& lastDir) {
    const cantivo::SharedState& s = state;
    QStringList out;
    auto add = [&out](const char* name, const auto& value) {
        // The first arg fills %1 and the second %2, so add("beeps", 0) appends "beeps=0".
        out << QString("%1=%2").arg(name).arg(value);
    };
    add("mainleft", s.mainleft), add("maintop", s.maintop);
    add("f2left", s.f2left), add("f2top", s.f2top), add("f3left", s.f3left);
    add("f3top", s.f3top), add("f4left", s.f4left), add("f4top", s.f4top);
    add("f5left", s.f5left), add("f5top", s.f5top), add("f6left", s.f6left);
    add("f6top", s.f6top), add("f8left", s.f8left), add("f8top", s.f8top);
    add("f11left", s.f11left), add("f11top", s.f11top);
    // The last folder has no field in the state; it lives in the folder list, so the caller passes
    // it in.
    add("lastdir", lastDir), add("movetodir", s.movetodir);
    // The volume lock is kept in the check box itself, which is why the form is needed here.
    add("beeps", s.beeps), add("vollocked", form.Check1->Value());
    add("showtips", s.showtips), add("playlistmode", s.playlistmode);
    add("lowercase", s.lowercase), add("animated", s.animated), add("display", s.display);
    add("extended", s.extended), add("timemethod", s.timemethod);
    add("resettype", s.resettype), add("autoreset", s.autoreset), add("autohide", s.autohide);
    add("autorepeat", s.autorepeat), add("autonotes", s.autonotes);
    add("allowwav", s.allowwav), add("continuous", s.continuous), add("reverse", s.reverse);
    add("confirmexit", s.confirmexit), add("autodelay", s.autodelay);
    add("showbar", s.showbar), add("showtray", s.showtray);
    // Seventeen significant digits tell any two different doubles apart, so a small loss in the
    // written text cannot hide behind rounding.
    add("autodelaytime", QString::number(s.autodelaytime, 'g', 17));
    add("previewtime", s.previewtime), add("playmode", s.playmode);
    add("presetpathonly", s.presetpathonly);
    // The twelve slots share two names, so it is the position in the list that tells a value read
    // into the wrong slot from a right one.
    for (int n = 1; n <= 12; ++n) {
        add("presetpath", s.presetpath[n]);
        add("presetfile", s.presetfile[n]);
    }
    return out;
}

// Gives a test default state, a new form and no settings file. The folder list is replaced by the
// string "folder": saveini gets the last folder from it through folderListPath, and readsettings
// puts one there through openFolderList.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        setStartupDefaults();
        form = std::make_unique<TestForm1>();
        cantivo::setForm1(form.get());
        cantivo::folderListPath = [this] { return folder; };
        cantivo::openFolderList = [this](const QString& f) {
            folder = f;
            // Busy is back at 0 once readsettings returns, so its value has to be caught while the
            // call is running.
            busyWhileOpening = state.busy;
        };
        // A file left by an earlier test would otherwise be read by one that expects none.
        QFile::remove(cantivo::settingsFile());
    }
    void TearDown() override {
        // The form and the members captured by the lambdas go away with the fixture after this, so
        // the global pointers to them must be cleared first.
        cantivo::setForm1(nullptr);
        cantivo::folderListPath = nullptr;
        cantivo::openFolderList = nullptr;
    }

    // Joins the lines with CR LF and ends the last one too. The file is closed when f goes out of
    // scope, so the text is on disk before a test calls readsettings.
    void writeSettings(const QStringList& lines) {
        // The folder need not exist yet, since a test may write the file before anything has been
        // saved.
        QDir().mkpath(QFileInfo(cantivo::settingsFile()).path());
        QFile f(cantivo::settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join("\r\n") + "\r\n").toUtf8());
    }
    // Returns an empty array when the file is missing or cannot be opened.
    static QByteArray settingsBytes() {
        QFile f(cantivo::settingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Because a saved file ends in CR LF, the split yields one empty entry at the end; tests look
    // for lines by content and not by count.
    static QStringList settingsLines() { return QString::fromUtf8(settingsBytes()).split("\r\n"); }

    std::unique_ptr<TestForm1> form;
    QString folder;
    // Stays at -1 until openFolderList is called, which keeps "not called" apart from "called with
    // busy at 0".
    int busyWhileOpening = -1;
};

// Every key of the file at a value other than its default.
void setEveryKey(TestForm1& form, QString& folder) {
    // The steps of 1015 make all sixteen positions differ: mainleft gets -1200 + 1015 = -185,
    // maintop 830, f2left 1845. Two keys swapped in the writer or the reader therefore show up,
    // and a negative value is covered as well.
    cantivo::int32 position = -1200;
    for (cantivo::int32* p :
         {&state.mainleft, &state.maintop, &state.f2left, &state.f2top, &state.f3left, &state.f3top,
          &state.f4left, &state.f4top, &state.f5left, &state.f5top, &state.f6left, &state.f6top,
          &state.f8left, &state.f8top, &state.f11left, &state.f11top})
        *p = position += 1015;
    // The largest 32-bit value must still be read; ReaderEdgeCases shows that one more is skipped.
    state.maintop = 2147483647;
    // Letters outside ASCII and the blank at the end check the encoding and that the text is not
    // trimmed. The next value does the same for a blank at the front.
    folder = QString::fromUtf8("/midi/Ünïcode folder ");
    state.movetodir = " /music/moved here";
    state.beeps = 0;
    form.Check1->setValue(1);
    state.showtips = 0, state.playlistmode = 1, state.lowercase = 0, state.animated = 0;
    state.display = 2, state.extended = 0, state.timemethod = 1, state.resettype = 2;
    state.autoreset = 0, state.autohide = 1, state.autorepeat = 1, state.autonotes = 1;
    state.allowwav = 1, state.continuous = 1, state.reverse = 1, state.confirmexit = 0;
    state.autodelay = 1, state.showbar = 1, state.showtray = 0, state.presetpathonly = 1;
    state.autodelaytime = 0.5;
    state.previewtime = 12;
    // Slot 1 has both texts, slot 7 just a folder and slot 12 just a file name, so the two halves
    // of a preset must be kept independently, up to the last slot.
    state.presetpath[1] = "/midi/rock", state.presetfile[1] = "Song.mid";
    state.presetpath[7] = "/midi/folder only";
    state.presetfile[12] = "file only.mid";
}

TEST_F(SettingsFile, WrittenAndReadBackGivesTheSameState) {
    // These are the four modes that a Mode= line can give: preview, random, alpha and manual.
    for (cantivo::int32 mode : {-1, 0, 1, 2}) {
        SCOPED_TRACE(mode);
        setEveryKey(*form, folder);
        state.playmode = mode;
        // Taken before saving, so a change that saveini made to the state would show up as a
        // difference too.
        const QStringList written = persisted(*form, folder);
        cantivo::saveini();

        setStartupDefaults();
        // The defaults do not reach the check box or the folder. Without these two lines the old
        // values would still be there and would match even if the reader ignored their keys.
        form->Check1->setValue(0);
        folder.clear();
        cantivo::readsettings();
        EXPECT_EQ(persisted(*form, folder), written);
        EXPECT_EQ(busyWhileOpening, 1);
        EXPECT_EQ(state.busy, 0);
    }
    // setEveryKey does not touch the tool tips, so this text can only have come from readsettings.
    EXPECT_EQ(form->preset[12]->ToolTipText(), "file only.mid");
}

TEST_F(SettingsFile, DefaultsAndOnePresetGiveTheExampleFile) {
    state.mainleft = 2400, state.maintop = 1200;
    form->Check1->setValue(1);
    folder = "/midi";
    state.presetpath[1] = "/midi/rock";
    state.presetfile[1] = "Song.mid";
    cantivo::saveini();

    // The writer has to match this list in content and order. Empty values give no line:
    // MoveToDir= is absent, and of the presets just slot 1 appears.
    QStringList expected{"'Caution - the order of these entries is important.",
                         "'Do not add/remove entries by hand.",
                         "",
                         "[Window Positions]",
                         "Left=2400",
                         "Top=1200"};
    // The F8 pair stands with its top before its left, unlike the other windows.
    for (const char* key :
         {"F2Left=", "F2Top=", "F3Left=", "F3Top=", "F4Left=", "F4Top=", "F5Left=", "F5Top=",
          "F6Left=", "F6Top=", "F8Top=", "F8Left=", "F11Left=", "F11Top="})
        expected << QString(key) + "0";
    expected << ""
             << "[Directories]"
             << "LastDir=/midi"
             << ""
             << "[Options]"
             << "Beeps=1"
             << "VolLocked=1"
             << "ShowTips=1"
             << "Playlist=0"
             << "Lowercase=1"
             << "Animated=1"
             << "Display=0"
             << "Extended=1"
             << "TimeMethod=0"
             << "ResetType=0"
             << "AutoReset=1"
             << "AutoHide=0"
             << "AutoRepeat=0"
             << "AutoNotes=0"
             << "AllowWav=0"
             << "Continuous=0"
             << "Reverse=0"
             << "ConfirmExit=1"
             << "AutoDelay=0"
             << "ShowBar=0"
             << "ShowTray=1"
             << "AutoDelayTime=2"
             << "PreviewTime=5"
             << "Mode=Random"
             << ""
             << "[Presets]"
             << "PresetPathOnly=0"
             << "PresetPath01=/midi/rock"
             << "PresetFileName01=Song.mid";
    // Comparing bytes and not lines also pins the CR LF ends and the one after the last line.
    EXPECT_EQ(settingsBytes(), (expected.join("\r\n") + "\r\n").toUtf8());
}

TEST_F(SettingsFile, ValueFormsAndLinesLeftOut) {
    state.autodelaytime = 0;
    state.previewtime = 0;
    state.presetfile[3] = "file only.mid";
    state.presetpath[4] = "/folder only";
    cantivo::saveini();
    QStringList lines = settingsLines();
    EXPECT_FALSE(lines.contains("AutoDelayTime=0"));
    // A preview time of 0 and an empty folder to move to get no line at all, so reading the file
    // back leaves those variables as they were.
    EXPECT_TRUE(lines.filter("PreviewTime=").isEmpty());
    EXPECT_TRUE(lines.filter("MoveToDir=").isEmpty());
    // The joined text fixes the order as well: slots follow one another by number, so the file
    // name of slot 3 comes before the folder of slot 4. PresetPathOnly= is in the result because
    // it begins with "Preset" too.
    EXPECT_EQ(lines.filter(QRegularExpression("^Preset")).join(","),
              "PresetPathOnly=0,PresetFileName03=file only.mid,PresetPath04=/folder only");

    // Numbers are written without a zero before the point, 0.25 as ".25", and whole numbers
    // without a point, -1.0 as "-1".
    for (const auto& [value, text] :
         {std::pair{2.5, "AutoDelayTime=2.5"}, std::pair{0.25, "AutoDelayTime=.25"},
          std::pair{-1.0, "AutoDelayTime=-1"}}) {
        state.autodelaytime = value;
        cantivo::saveini();
        EXPECT_TRUE(settingsLines().contains(text)) << text;
    }
}

// A folder whose name holds a line break must not smuggle keys into the file.
TEST_F(SettingsFile, TextsHoldingLineBreaksAreLeftOut) {
    // The reader ends a line at CR LF, at LF and at CR, so the three texts use one form each.
    // Written as it stands, this folder would add the line "Mode=Preview" and turn playmode to -1.
    folder = "/midi\r\nMode=Preview";
    state.movetodir = "/moved\nBeeps=0";
    state.presetpath[2] = "/p\rShowTray=0";
    state.presetfile[2] = "Song.mid";
    cantivo::saveini();
    const QStringList lines = settingsLines();
    EXPECT_TRUE(lines.filter("LastDir=").isEmpty());
    EXPECT_TRUE(lines.filter("MoveToDir=").isEmpty());
    EXPECT_TRUE(lines.filter("PresetPath02").isEmpty());
    // Leaving out goes by value, not by slot: the folder of slot 2 is dropped while its file name
    // is kept.
    EXPECT_TRUE(lines.contains("PresetFileName02=Song.mid"));

    // Reading the file back shows that none of the three hidden keys got through, as each would
    // have moved its variable away from the default.
    setStartupDefaults();
    cantivo::readsettings();
    EXPECT_EQ(state.playmode, 0);
    EXPECT_EQ(state.beeps, 1);
    EXPECT_EQ(state.showtray, 1);
}

TEST_F(SettingsFile, CommandLineModeWritesTheSettingsFromBefore) {
    // The saved values differ from the current ones in all three pairs, so the lines below tell
    // which set was written. With playmode at 3 the saved ones are expected, savedmode 1 giving
    // "Mode=Alpha".
    state.savedmode = 1, state.savedshowbar = 0, state.savedshowtray = 1;
    state.playmode = 3, state.showbar = 1, state.showtray = 0;
    cantivo::saveini();
    const QStringList lines = settingsLines();
    // Joining the filtered lines also proves that the key appears once; a second line would add a
    // comma and its text.
    EXPECT_EQ(lines.filter("Mode=").join(","), "Mode=Alpha");
    EXPECT_EQ(lines.filter("ShowBar=").join(","), "ShowBar=0");
    EXPECT_EQ(lines.filter("ShowTray=").join(","), "ShowTray=1");
}

TEST_F(SettingsFile, ReaderEdgeCases) {
    // One row of the table: the name goes into the failure message, the lines become the file, and
    // check looks at the state and at the form after the reading.
    struct Case {
        const char* name;
        QStringList lines;
        std::function<void(const TestForm1&)> check;
    };
    const Case cases[] = {
        {"Mode=Alpha before Reverse=1 runs reverse under the forward label",
         {"Mode=Alpha", "Reverse=1"},
         [](const TestForm1& f) {
             // The caption takes the direction known when the Mode= line is read. Reverse=1 on a
             // later line still sets the variable but leaves the caption at "Forward".
             EXPECT_EQ(state.playmode, 1);
             EXPECT_EQ(state.reverse, 1);
             EXPECT_EQ(f.Label10->Caption(), "Forward Alpha");
         }},
        {"Reverse=1 before Mode=Alpha",
         {"Reverse=1", "Mode=ALPHA"},
         [](const TestForm1& f) { EXPECT_EQ(f.Label10->Caption(), "Reverse Alpha"); }},
        {"Alphabet counts as Alpha",
         {"Mode=Alphabet"},
         [](const TestForm1& f) {
             // A text that merely begins with "Alpha" is enough for this mode.
             EXPECT_EQ(state.playmode, 1);
             EXPECT_EQ(f.Label10->Caption(), "Forward Alpha");
         }},
        {"Random with a blank matches nothing",
         {"Mode=Manual", "Mode=Random "},
         [](const TestForm1& f) {
             // The blank after "Random" makes the value unknown, so the line before it still
             // counts and the mode stays at 2 with its captions.
             EXPECT_EQ(state.playmode, 2);
             EXPECT_EQ(f.Label10->Caption(), "Manual Select");
             EXPECT_EQ(f.Label4->Caption(), "N/A");
             EXPECT_EQ(f.Label2->Caption(), "0");
         }},
        {"Preview",
         {"mode=preview"},
         [](const TestForm1& f) {
             EXPECT_EQ(state.playmode, -1);
             EXPECT_EQ(f.Label10->Caption(), "Preview Mode");
         }},
        {"missing Mode= leaves Random Playback and an empty label",
         {"[Options]", "Beeps=0"},
         [](const TestForm1& f) {
             // The mode is the default here, and no Mode= line has set the caption. With no file
             // at all the caption is filled, as MissingFileKeepsTheDefaults shows.
             EXPECT_EQ(state.playmode, 0);
             EXPECT_EQ(f.Label10->Caption(), "");
         }},
        {"TOP= matches, a Top= after a blank does not",
         {"TOP=300", " Top=5", "top =7"},
         [](const TestForm1&) { EXPECT_EQ(state.maintop, 300); }},
        {"numbers: 1e3, 12abc, abc",
         {"Left=1e3", "F2Left=12abc", "F3Left=7", "F3Left=abc"},
         [](const TestForm1&) {
             // A number is read as far as it makes sense: "1e3" gives 1000 and "12abc" gives 12.
             // "abc" gives 0 and is not skipped, so it replaces the 7 from the line before.
             EXPECT_EQ(state.mainleft, 1000);
             EXPECT_EQ(state.f2left, 12);
             EXPECT_EQ(state.f3left, 0);
         }},
        {"halves round to even",
         {"F4Left=2.5", "F4Top=3.5", "F5Left=-2.5"},
         [](const TestForm1&) {
             // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2.
             EXPECT_EQ(state.f4left, 2);
             EXPECT_EQ(state.f4top, 4);
             EXPECT_EQ(state.f5left, -2);
         }},
        {"a value beyond the variable's width is skipped",
         {"Beeps=32768", "ShowTips=-32769", "Left=2147483648", "Top=-2147483648"},
         [](const TestForm1&) {
             // The first two variables hold 16 bits, -32768 to 32767, and the positions 32 bits. A
             // value one step outside is not clamped; the variable keeps its default.
             EXPECT_EQ(state.beeps, 1);
             EXPECT_EQ(state.showtips, 1);
             EXPECT_EQ(state.mainleft, 0);
             // Written as a subtraction because 2147483648 does not fit an int, so the plain
             // negative literal would have a wider type.
             EXPECT_EQ(state.maintop, -2147483647 - 1);
         }},
        {"PresetPath7= reads 7 and loses the folder's first character",
         {"PresetPath7=/midi/seven", "PresetFileName3=x.mid"},
         [](const TestForm1& f) {
             // The slot number takes two characters and one more is passed over for "=". In
             // "7=/midi/seven" the number is read from "7=", the slash is taken as the separator,
             // and "midi/seven" is left.
             EXPECT_EQ(state.presetpath[7], "midi/seven");
             EXPECT_EQ(state.presetfile[3], ".mid");
             EXPECT_EQ(f.preset[3]->ToolTipText(), ".mid");
         }},
        {"PresetPathOnly= is no preset; numbers outside 1 to 12 are skipped",
         {"PresetPathOnly=1", "PresetPath13=/x", "PresetPath00=/y", "PresetFileName12=z.mid"},
         [](const TestForm1&) {
             EXPECT_EQ(state.presetpathonly, 1);
             // Slot 0 is checked as well, since "PresetPath00=" could otherwise land there.
             for (int n = 0; n < 12; ++n)
                 EXPECT_EQ(state.presetpath[n], "") << n;
             EXPECT_EQ(state.presetfile[12], "z.mid");
         }},
        {"texts keep their blanks; the later line wins; sections play no part",
         {"[Presets]", "MoveToDir=/first", "[Anything]", "MOVETODIR= /a b ", "AutoDelayTime=2.5"},
         [](const TestForm1&) {
             // Both blanks around the folder survive, and the key is found in capitals and under
             // another section name.
             EXPECT_EQ(state.movetodir, " /a b ");
             EXPECT_EQ(state.autodelaytime, 2.5);
             // AutoDelayTime= begins with the name of the AutoDelay= key and must not be taken for
             // it.
             EXPECT_EQ(state.autodelay, 0);
         }},
        {"VolLocked= takes 0 to 2 and runs the lock's click on a change",
         {"VolLocked=3", "VolLocked=1", "VolLocked=1"},
         [](const TestForm1& f) {
             EXPECT_EQ(f.Check1->Value(), 1);
             // The 3 is ignored, the first 1 changes the box and clicks once, and the second 1
             // changes nothing.
             EXPECT_EQ(f.lockClicks, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStartupDefaults();
        // A new form brings empty captions and a click count of 0. It must be registered again,
        // because the assignment destroys the form that was registered before.
        form = std::make_unique<TestForm1>();
        cantivo::setForm1(form.get());
        writeSettings(c.lines);
        cantivo::readsettings();
        c.check(*form);
    }
}

TEST_F(SettingsFile, LastDirGoesToTheFolderListsWithBusyRaised) {
    writeSettings({"LastDir=/midi/old songs ", "Mode=Random"});
    cantivo::readsettings();
    // The blank at the end belongs to the folder's name and has to reach the folder list.
    EXPECT_EQ(folder, "/midi/old songs ");
    EXPECT_EQ(busyWhileOpening, 1);
    EXPECT_EQ(state.busy, 0);
}

// A file of many "LastDir=" lines lists one folder, the last, and a key beyond the first MiB
// still counts.
TEST_F(SettingsFile, OnlyTheLastLastDirIsListedAndALongFileIsReadOn) {
    int opened = 0;
    // Replaces the fixture's hook to count the calls. It refers to a local variable, which is fine
    // as long as the reading happens inside this test; TearDown removes the hook.
    cantivo::openFolderList = [&](const QString& f) {
        folder = f;
        ++opened;
    };
    QStringList lines;
    for (int i = 0; i < 100000; ++i)
        lines << "LastDir=/midi/folder " + QString::number(i);
    lines << "Beeps=0";
    writeSettings(lines);
    // Makes sure the file is long enough for the test to mean something: 100000 lines come to
    // about 2.8 million bytes, so "Beeps=0" lies beyond the second MiB.
    ASSERT_GT(QFileInfo(cantivo::settingsFile()).size(), 2 << 20);
    cantivo::readsettings();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(folder, "/midi/folder 99999");
    EXPECT_EQ(state.beeps, 0);
}

// Nothing is left unread: a key beyond 16 MiB counts, and a line too long to be a setting is
// passed over without taking the lines after it along.
TEST_F(SettingsFile, AHugeFileIsReadToItsEnd) {
    QByteArray file;
    // The pairs end on VolLocked=1, so the box must show 1 after some 17 MiB of lines.
    while (file.size() < (17 << 20))
        file += "VolLocked=0\r\nVolLocked=1\r\n";
    // The overlong value consists of zeros and would read as 0 if it were taken. Beeps staying at
    // its default of 1 therefore shows that the line was passed over, and Left=5 that the next one
    // was not.
    file += "Beeps=0" + QByteArray(3 << 20, '0') + "\r\nLeft=5\r\n";
    QDir().mkpath(QFileInfo(cantivo::settingsFile()).path());
    QFile f(cantivo::settingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(file);
    f.close();
    // The return value tells whether the file was read to its end; EndRequestStopsTheReading
    // covers the other answer.
    EXPECT_TRUE(cantivo::readsettings());
    EXPECT_EQ(form->Check1->Value(), 1);
    EXPECT_EQ(state.beeps, 1);
    EXPECT_EQ(state.mainleft, 5);
}

// A settings file is 8-bit text: each byte of a folder or file name comes back as it was,
// also where the bytes are not UTF-8, and a folder read from disk is written as its own bytes.
TEST_F(SettingsFile, EightBitValuesAreWrittenBackByteForByte) {
    // Plain markers are saved first and then swapped for raw bytes in the file, so the rest of the
    // file is exactly what saveini writes. The capitals keep a marker from matching a key such as
    // "LastDir=".
    folder = "/LASTDIR";
    state.movetodir = "/MOVETODIR";
    state.presetpath[1] = "/PRESETPATH";
    state.presetfile[1] = "PRESETFILE";
    cantivo::saveini();
    QByteArray file = settingsBytes();
    file.replace("/LASTDIR", "/home/u/Lieder f\xfcr Kinder/");
    file.replace("/MOVETODIR", "/home/u/\xe9t\xe9 \xa0\x80\xff");
    file.replace("/PRESETPATH", "/home/u/Lieder f\xfcr Kinder/");
    // The literal is split because the "e" that follows is a hex digit and would become part of
    // the \xdf escape.
    file.replace("PRESETFILE", "Gr\xfc\xdf"
                               "e \xe0 tous.mid");
    {
        QFile f(cantivo::settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
    }
    setStartupDefaults();
    folder.clear();
    cantivo::readsettings();
    EXPECT_EQ(convert::nameToBytes(folder), "/home/u/Lieder f\xfcr Kinder/");
    cantivo::saveini();
    // The state was reset before the reading, so the four texts in this second save come from the
    // file.
    EXPECT_EQ(settingsBytes(), file);

    // A folder as the folder list reports a name that is not UTF-8.
    folder = convert::nameFromBytes("/midi/caf\xe9");
    cantivo::saveini();
    // The line ends on both sides make sure that the whole line matches and nothing follows the
    // last byte.
    EXPECT_TRUE(settingsBytes().contains("\r\nLastDir=/midi/caf\xe9\r\n"));
}

TEST_F(SettingsFile, LinesEndInCrLfCrOrLf) {
    for (const char* end : {"\r", "\n", "\r\n"}) {
        // Line ends do not print, so the trace shows them in hex: 0d, 0a or 0d0a.
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        setStartupDefaults();
        QDir().mkpath(QFileInfo(cantivo::settingsFile()).path());
        QFile f(cantivo::settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The doubled end makes an empty line in the middle, and the last line has no end at all;
        // the keys after both must still be read.
        f.write(QByteArray("[Options]") + end + "Beeps=0" + end + end + "Mode=Manual" + end +
                "Left=15" + end + "PresetFileName02=a.mid");
        f.close();
        cantivo::readsettings();
        EXPECT_EQ(state.beeps, 0);
        EXPECT_EQ(state.playmode, 2);
        EXPECT_EQ(state.mainleft, 15);
        EXPECT_EQ(state.presetfile[2], "a.mid");
    }
    // Mixed ends, one CR LF pair across the reader's pieces of 1 MiB.
    setStartupDefaults();
    QByteArray mixed = "Top=7\r";
    // "Top=7\r" takes 6 bytes and the blanks 1048569, which puts the CR on the last byte of the
    // first MiB and the LF on the first byte of the second.
    mixed += QByteArray((1 << 20) - mixed.size() - 1, ' ') + "\r\nBeeps=0\nLeft=9\r\n";
    QFile f(cantivo::settingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(mixed);
    f.close();
    cantivo::readsettings();
    EXPECT_EQ(state.maintop, 7);
    EXPECT_EQ(state.beeps, 0);
    EXPECT_EQ(state.mainleft, 9);
}

// The controls show what the last lines left, also where many lines set them.
TEST_F(SettingsFile, ControlsShowWhatTheLinesLeft) {
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << "VolLocked=1"
              << "VolLocked=0"
              << "Mode=Manual"
              << "Mode=Random"
              << "PresetFileName04=" + QString::number(i);
    writeSettings(lines);
    cantivo::readsettings();
    EXPECT_EQ(form->Check1->Value(), 0);
    // Setting the box line by line would click 2000 times here, so the count shows that the lines
    // are not passed on to the box one by one.
    EXPECT_EQ(form->lockClicks, 2); // to 1, then to 0
    EXPECT_EQ(form->Label10->Caption(), "Random Playback");
    // This is the text that Mode=Manual puts there, and it is still shown after the final
    // Mode=Random.
    EXPECT_EQ(form->Label4->Caption(), "N/A");
    EXPECT_EQ(form->preset[4]->ToolTipText(), "999");
    EXPECT_EQ(state.playmode, 0);
}

// A request to end the program during the reading stops it, and the controls stay as they
// were.
TEST_F(SettingsFile, EndRequestStopsTheReading) {
    writeSettings({"Beeps=0", "Mode=Manual", "LastDir=/midi"});
    // The block runs in a child process, so the signal and its handler do not reach the other
    // tests. The handler has to be in place before the signal is raised, or SIGTERM would end the
    // child at once. The exit code carries the result: 0 if the reading reported a stop and left
    // Beeps, the folder and the caption alone.
    EXPECT_EXIT(
        {
            platform::catchShutdownSignals();
            std::raise(SIGTERM);
            const bool whole = cantivo::readsettings();
            std::_Exit(!whole && state.beeps == 1 && folder.isEmpty() &&
                               form->Label10->Caption().isEmpty()
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SettingsFile, MissingFileKeepsTheDefaults) {
    cantivo::readsettings();
    // Even without a file the caption is filled in to match the default mode 0.
    EXPECT_EQ(form->Label10->Caption(), "Random Playback");
    EXPECT_EQ(state.beeps, 1);
    EXPECT_EQ(state.autodelaytime, 2);
}

TEST_F(SettingsFile, ReadAndWriteWithoutTheMainWindow) {
    cantivo::setForm1(nullptr);
    writeSettings({"VolLocked=1", "Mode=Manual", "PresetFileName01=a.mid"});
    cantivo::readsettings();
    EXPECT_EQ(state.playmode, 2);
    cantivo::saveini();
    // Without a check box there is nothing to hold the lock from the file, so it is saved as 0,
    // while the mode went into the state and was kept.
    EXPECT_TRUE(settingsLines().contains("VolLocked=0"));
}

// Adds a way to save when a message box may open. The box is modal, so its answer must be arranged
// before saveini is called.
class FailedWrite : public SettingsFile {
protected:
    // Saves, answering the message box when one opens; returns its message.
    static QString saveAndAnswer() {
        // The lambda shares ownership of the text, so it does not depend on this function's
        // locals. If no box opens, the text stays empty and the comparison in the test fails.
        auto shown = std::make_shared<QString>();
        testsupport::answerNextModal("OK", {}, [shown](QWidget* box) {
            *shown = box->windowTitle() + ": " + state.dlgtext;
        });
        cantivo::saveini();
        return *shown;
    }
};

// Writes that fail like a full disk: the process may not make files larger than a few bytes.
TEST_F(FailedWrite, KeepsTheOldFileByteForByte) {
    cantivo::saveini();
    const QByteArray before = settingsBytes();
    ASSERT_FALSE(before.isEmpty());

    // The new values make sure that a file written after all would differ from the old one.
    state.beeps = 0;
    folder = "/new/folder";
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write return an error that saveini can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // A hundred bytes do not hold even the comment lines and the first section. Only the soft
    // limit is lowered, so it can be raised again below.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString shown = saveAndAnswer();
    // The limit applies to the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(shown, "Error: Error writing CANTIVO.INI file!");
    EXPECT_EQ(settingsBytes(), before);
    // Hidden files are listed too, so a partly written file left beside the old one would be
    // noticed.
    EXPECT_EQ(QDir(QFileInfo(cantivo::settingsFile()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"cantivo.ini"});
}

TEST_F(FailedWrite, FolderThatCannotBeMadeShowsTheMessage) {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("file");
    QFile f(notAFolder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // No folder can be made below a plain file, so saving fails before there is a settings file to
    // open. The variable is put back before the check, for the tests that follow.
    qputenv("XDG_CONFIG_HOME", notAFolder.toUtf8());
    const QString shown = saveAndAnswer();
    qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(shown, "Error: Error writing CANTIVO.INI file!");
}

} // namespace
