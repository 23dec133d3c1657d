/*
 * Drives the main form's volume sliders, lock box and timer against the MIDI output device, then
 * the button that keeps a volume for one song. The device holds a 32-bit word, right channel in
 * the high half and left in the low half, while the sliders run the other way up: 0 is full
 * volume, 100 is silence. Values go from device to sliders at start-up and on the timer, and back
 * through setvolume(), a drag or the lock. Tests advance a manual clock to let the timer run.
 * Shared state and device volume outlive a form, so fixtures and loops put them back.
 */
#include "playerfixture.h"

#include "core/rememberedvolume.h"
#include "core/settings.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/timer.h"
#include "platform/midiout/midiout.h"
#include "state/sharedstate.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"
#include "support/testclock.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWheelEvent>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using cantivo::state;

// A full channel reads 0xFFFF and lower volumes scale from there: 80 % is 52428 or 0xCCCC, 60 % is
// 39321 or 0x9999.
std::uint32_t deviceWord() {
    std::uint32_t word = 0;
    midiout::midiOutGetVolume(0, word);
    return word;
}

// A file that cannot be opened gives the same empty array as an empty one, so a comparison with
// expected text fails for both.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A main window after its start-up, the MIDI device at a volume the test chose first.
class Volume : public testsupport::Form1Test {
protected:
    // With the settings file gone, start-up finds no options that an earlier test saved.
    void SetUp() override {
        Form1Test::SetUp();
        QFile::remove(cantivo::settingsFile());
    }
    // The device volume is not part of the form and survives it, so it goes back to full scale for
    // whichever test runs next.
    void TearDown() override {
        Form1Test::TearDown();
        midiout::midiOutSetVolume(0, 0xFFFFFFFF);
    }
    // The word has to be set before the form is made, because start-up reads it. The lock is set
    // only afterwards, so even start(word, 0) goes through start-up with the lock as designed,
    // which is on.
    void start(std::uint32_t word, int lock = 1) {
        midiout::midiOutSetVolume(0, word);
        makeForm(true);
        form->Check1->setValue(lock);
    }
    std::pair<int, int> sliders() const { return {form->Slider2->Value(), form->Slider3->Value()}; }
};

TEST_F(Volume, StartUpShowsTheDeviceVolumeWithoutChangingIt) {
    const struct {
        std::uint32_t word;
        std::pair<int, int> sliders;
    } cases[] = {
        {0xFFFFFFFF, {0, 0}},
        {0x00000000, {100, 100}},
        {0xCCCCCCCC, {20, 20}}, // four fifths of full scale
        {0xCCCC9999, {40, 40}}, // locked at design: the right takes the left's value
    };
    // For 0xCCCC9999 the left half is 60 %, slider 40, and the right half 80 %, slider 20. The
    // lock shows 40 on both, yet the word must still read 0xCCCC9999.
    for (const auto& c : cases) {
        midiout::midiOutSetVolume(0, c.word);
        makeForm(true);
        EXPECT_EQ(form->mididev, 0);
        EXPECT_EQ(sliders(), c.sliders) << std::hex << c.word;
        EXPECT_EQ(deviceWord(), c.word) << std::hex << c.word;
        // The old form goes before the shared state is replaced, so the next case starts up from
        // defaults and not from what this one left.
        form.reset();
        state = cantivo::SharedState{};
    }
}

TEST_F(Volume, FindsTheSynthesizer) {
    makeForm();
    EXPECT_EQ(form->findsynth(), 0);
}

// Start-up leaves both sliders at 40. The timer then finds 40 and 20 on the device and gives the
// pair the smaller slider value, the louder channel, this time writing it to both halves.
TEST_F(Volume, LockedPairRisesToTheLouderChannelWithinASecond) {
    start(0xCCCC9999); // left 60 %, right 80 %
    testsupport::advance(1000);
    EXPECT_EQ(sliders(), std::pair(20, 20));
    EXPECT_EQ(deviceWord(), 0xCCCCCCCCu);
    EXPECT_TRUE(form->Timer6->Enabled());
}

// Without the lock the timer only reads: 0x9999 on the left becomes 40, 0xCCCC on the right
// becomes 20, and the differing halves stay as they are.
TEST_F(Volume, UnlockedPairFollowsTheDeviceAndLeavesItAlone) {
    start(0xFFFFFFFF, 0);
    midiout::midiOutSetVolume(0, 0xCCCC9999);
    testsupport::advance(1000);
    EXPECT_EQ(sliders(), std::pair(40, 20));
    EXPECT_EQ(deviceWord(), 0xCCCC9999u);
    midiout::midiOutSetVolume(0, 0x00000000);
    testsupport::advance(1000);
    EXPECT_EQ(sliders(), std::pair(100, 100));
}

TEST_F(Volume, SlidersSetTheDeviceWordRightHighLeftLow) {
    start(0xFFFFFFFF, 0);
    form->Slider2->setValue(20);
    form->Slider3->setValue(40);
    EXPECT_EQ(deviceWord(), 0xFFFFFFFFu); // moving a slider by code sends nothing
    // Left 20 means 80 %, 0xCCCC in the low half; right 40 means 60 %, 0x9999 in the high half.
    form->setvolume();
    EXPECT_EQ(deviceWord(), 0x9999CCCCu);
    // Locking makes the right slider take the left's value and sends it.
    form->Check1->setValue(1);
    EXPECT_EQ(sliders(), std::pair(20, 20));
    EXPECT_EQ(deviceWord(), 0xCCCCCCCCu);
}

TEST_F(Volume, OnlyTheMouseMovesTheVolumeSliders) {
    // 0x8000 is 32768 of 65535, just over half, so both sliders start at 50 and have room to move
    // either way.
    start(0x80008000u, 0);
    for (forms::Slider* slider : {form->Slider2, form->Slider3}) {
        EXPECT_EQ(slider->focusPolicy(), Qt::NoFocus);
        slider->setFocus();
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(slider, key);
        for (int notches : {1, -1}) {
            const QPointF at(slider->width() / 2.0, slider->height() / 2.0);
            // The event is sent straight to the slider, aimed at its centre; an angle of 120 is
            // one notch of a common wheel.
            QWheelEvent wheel(at, slider->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(slider, &wheel);
        }
    }
    EXPECT_EQ(sliders(), std::pair(50, 50));
    EXPECT_EQ(deviceWord(), 0x80008000u);
}

TEST_F(Volume, DraggingSetsTheVolumeContinuouslyAndTheTimerWaits) {
    start(0xFFFFFFFF);
    forms::Slider& left = *form->Slider2;
    // The thumb is at 0 because the device started at full volume, so the press has to land there
    // to take hold of it.
    testsupport::press(left, testsupport::thumbPoint(left, 0));
    testsupport::moveHeld(left, testsupport::thumbPoint(left, 50));
    ASSERT_EQ(left.value(), 50);
    EXPECT_EQ(sliders(), std::pair(50, 50));
    EXPECT_EQ(deviceWord(), 0x80008000u); // 32767.5 rounds to the even 32768

    midiout::midiOutSetVolume(0, 0xFFFFFFFF); // something else changes the device
    // An idle locked pair follows the device within a second, so without the hold both sliders
    // would be back at 0 by now.
    testsupport::advance(2000);
    EXPECT_EQ(sliders(), std::pair(50, 50)); // the timer leaves the held slider alone

    testsupport::moveHeld(left, testsupport::thumbPoint(left, 100));
    testsupport::release(left, testsupport::thumbPoint(left, 100));
    EXPECT_EQ(sliders(), std::pair(100, 100));
    EXPECT_EQ(form->voldrag, 0);
    EXPECT_EQ(deviceWord(), 0x00000000u);
    // After the drag the focus belongs to Check1. A window that is not active gives no widget the
    // focus, hence the second condition.
    EXPECT_TRUE(form->Check1->hasFocus() || !form->isActiveWindow());
}

TEST_F(Volume, DeviceVolumeIsWrittenAtExitNotAtEverySliderMove) {
    start(0xFFFFFFFF, 0);
    // Removed first, so that finding no file after setvolume() proves the move did not write one.
    QFile::remove(midiout::volumeFilePath());
    form->Slider2->setValue(20);
    form->setvolume();
    EXPECT_FALSE(QFile::exists(midiout::volumeFilePath()));
    state.confirmexit = 0;
    // Under test Unload() ends in an exception instead of ending the process, which lets the file
    // be read afterwards. Right 0 gives FFFF, left 20 gives CCCC.
    EXPECT_THROW(form->Unload(), testsupport::ProgramEnded);
    EXPECT_EQ(bytesOf(midiout::volumeFilePath()).trimmed(), "FFFFCCCC");
    QFile::remove(midiout::volumeFilePath());
}

// RemVol and the remembered volume at song start.
class RemVol : public testsupport::PlayerTest {
protected:
    // Unlocked, the two sliders can hold different values, so a mix-up of left and right shows in
    // the file.
    void SetUp() override {
        PlayerTest::SetUp();
        form->Check1->setValue(0);
    }
    void TearDown() override {
        PlayerTest::TearDown();
        midiout::midiOutSetVolume(0, 0xFFFFFFFF);
    }
    // The songname and songpath of a song that plays.
    void playing(const QString& name) {
        state.songpath = song(200000, name);
        state.songname = name;
        play(state.songpath);
    }
    // Clicks RemVol and answers each box in turn; returns the texts of the boxes shown.
    QStringList clickRemVol(const QStringList& answers) {
        // The answers are queued before the click because Click() returns only when the boxes are
        // closed. The callbacks hold a reference to this local list, so they must run before the
        // function returns.
        QStringList shown;
        for (const QString& answer : answers)
            testsupport::answerNextModal(
                answer, {}, [&shown](QWidget*) { shown << state.dlgtitle + ": " + state.dlgtext; });
        form->Command14->Click();
        return shown;
    }
    QString volFile() const { return dir.filePath("Tune.vol"); }
};

TEST_F(RemVol, YesWritesHeaderAndTheThreeNumbers) {
    playing("Tune.mid");
    form->Slider2->setValue(20);
    form->Slider3->setValue(40);
    const QStringList shown = clickRemVol({"Yes", "OK"});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0],
              "Choose an option: This will remember the current volume settings for Tune.mid and "
              "adjust them appropriately the next time you play the song.  Click YES to remember "
              "the settings, NO to forget the settings.");
    EXPECT_EQ(shown[1], "Done.: Volume settings remembered for Tune.mid");
    // Left slider, right slider, lock, in that order, each after a space and ended by CR LF.
    EXPECT_EQ(bytesOf(volFile()), "Cantivo Volume Settings File\r\n 20\r\n 40\r\n 0\r\n");
}

TEST_F(RemVol, TheAnswerIsAboutTheSongOfTheClickWhenAnotherPlaysByThen) {
    // The order matters: the file written in the "Yes" round is what the "No" round has to delete.
    // Other.vol is written anew each time and must keep its 1, 2, 1 in both.
    for (const char* answer : {"Yes", "No"}) {
        SCOPED_TRACE(answer);
        playing("Tune.mid");
        const QString otherVol = dir.filePath("Other.vol");
        ASSERT_TRUE(cantivo::writerememberedvolume(otherVol, {1, 2, 1}).ok);
        QStringList shown;
        // The next song starts while the question is open.
        testsupport::answerNextModal(answer, {}, [this](QWidget*) {
            state.songpath = song(200000, "Other.mid");
            state.songname = "Other.mid";
        });
        testsupport::answerNextModal("OK", {}, [&shown](QWidget*) { shown << state.dlgtext; });
        form->Command14->Click();
        if (QByteArray(answer) == "Yes") {
            EXPECT_EQ(shown.value(0), "Volume settings remembered for Tune.mid");
            EXPECT_TRUE(QFile::exists(volFile()));
        } else {
            EXPECT_EQ(shown.value(0), "Volume settings forgotten for Tune.mid.");
            EXPECT_FALSE(QFile::exists(volFile()));
        }
        EXPECT_EQ(bytesOf(otherVol), "Cantivo Volume Settings File\r\n 1\r\n 2\r\n 1\r\n");
    }
}

TEST_F(RemVol, NoForgetsTheSettingsAlsoWhenNoneWereKept) {
    playing("Tune.MID"); // the extension's case does not matter
    // No Tune.vol exists yet, and the answer is still reported as done; the second click then has
    // a real file to delete.
    EXPECT_EQ(clickRemVol({"No", "OK"}).value(1), "Done.: Volume settings forgotten for Tune.MID.");
    ASSERT_TRUE(cantivo::writerememberedvolume(volFile(), {1, 2, 1}).ok);
    clickRemVol({"No", "OK"});
    EXPECT_FALSE(QFile::exists(volFile()));
}

TEST_F(RemVol, RefusedWithoutAPlayingMidiSong) {
    EXPECT_EQ(clickRemVol({"OK"}),
              QStringList{"Error: Can't save volume settings - no file is currently playing."});
    playing("Tune.mid");
    // Only the name changes while the MIDI song plays on, so the refusal here comes from the
    // extension in songname.
    state.songname = "Tune.wav";
    EXPECT_EQ(clickRemVol({"OK"}),
              QStringList{"Error: Volume settings apply to .MID/.RMI files only."});
    EXPECT_FALSE(QFile::exists(volFile()));
}

TEST_F(RemVol, FailedWriteSaysWhyAndKeepsTheOldFile) {
    playing("Tune.mid");
    const QByteArray old("Cantivo Volume Settings File\r\n 10\r\n 10\r\n 1\r\n");
    {
        // The inner scope closes the file, so the old bytes are on disk before the limit below
        // applies.
        QFile f(volFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the file size limit raises SIGXFSZ, which by default kills the process. Ignored,
    // it lets the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The header line alone takes 30 bytes with its CR LF, so the write breaks off inside it. Only
    // the soft limit is lowered, which allows it to be raised again.
    small.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QStringList shown = clickRemVol({"Yes", "OK"});
    // Limit and handler are restored before the first assertion, since a failing ASSERT leaves the
    // test at once and would keep them for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith("Error: Error saving volume settings - "))
        << shown[1].toStdString();
    EXPECT_GT(shown[1].size(), QString("Error: Error saving volume settings - ").size());
    EXPECT_EQ(bytesOf(volFile()), old);
    EXPECT_EQ(player().Mode(), mci::ModePlaying);
}

TEST_F(RemVol, AFileLinkedToAFifoIsLeftAsItIs) {
    playing("Tune.mid");
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // Opening a FIFO for writing normally blocks until a reader comes, so the save has to refuse
    // it. Neither the link nor the FIFO may be replaced by a plain file.
    ASSERT_TRUE(QFile::link(fifo, volFile()));
    EXPECT_EQ(clickRemVol({"Yes", "OK"}).value(1),
              "Error: Error saving volume settings - Permission denied");
    EXPECT_EQ(QFileInfo(volFile()).symLinkTarget(), fifo);
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(RemVol, SongStartAppliesAUsableFileOnly) {
    state.songpath = dir.filePath("Tune.mid");
    form->Slider2->setValue(0);
    form->Slider3->setValue(0);
    form->Timer6->setEnabled(true);
    midiout::midiOutSetVolume(0, 0xFFFFFFFF);
    // In turn: a slider value above 100, a lock that is neither 0 nor 1, and a missing third
    // number. One bad field rejects the whole file, so the valid 20 is not applied either.
    const QByteArray unusable[] = {
        "Cantivo Volume Settings File\r\n 101\r\n 40\r\n 0\r\n",
        "Cantivo Volume Settings File\r\n 20\r\n 40\r\n 2\r\n",
        "Cantivo Volume Settings File\r\n 20\r\n 40\r\n",
    };
    for (const QByteArray& bytes : unusable) {
        QFile f(volFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        cantivo::applyrememberedvolume();
        EXPECT_EQ(form->Slider2->Value(), 0) << bytes.constData();
        EXPECT_EQ(form->Check1->Value(), 0) << bytes.constData();
        EXPECT_EQ(deviceWord(), 0xFFFFFFFFu) << bytes.constData();
    }

    ASSERT_TRUE(cantivo::writerememberedvolume(volFile(), {20, 40, 0}).ok);
    cantivo::applyrememberedvolume();
    EXPECT_EQ(form->Slider2->Value(), 20);
    EXPECT_EQ(form->Slider3->Value(), 40);
    EXPECT_EQ(deviceWord(), 0x9999CCCCu);
    EXPECT_TRUE(form->Timer6->Enabled());

    // A file that locks the pair runs the lock: the right slider takes the left's value.
    ASSERT_TRUE(cantivo::writerememberedvolume(volFile(), {30, 50, 1}).ok);
    cantivo::applyrememberedvolume();
    EXPECT_EQ(form->Check1->Value(), 1);
    EXPECT_EQ(form->Slider3->Value(), 30);
    // 70 % of full scale is 45874.5, so comparing the halves holds whichever way that is rounded.
    EXPECT_EQ(deviceWord() >> 16, deviceWord() & 0xFFFF);
}

} // namespace
