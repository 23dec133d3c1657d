// The multimedia control on the manual clock, driven the way the player's callers drive it.

#include "damagedfiles.h"
#include "mcitest.h"
#include "media/engine.h"

#include <QAbstractButton>

#include <fluidsynth.h>

namespace {

using mcitest::Control;
using testsupport::advance;
using testsupport::clock;

// 187000 ms, or 3:07. The last note starts at 180000 and lasts 300 ms, so the closing text event,
// not a note, sets the length.
constexpr int threeMinutes = 3 * 60 * 1000 + 7000;

TEST_F(Control, SongPlaysToItsEndAndReportsOnce) {
    open(song(threeMinutes));
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    EXPECT_EQ(mci->Length(), threeMinutes);
    command("Play", true, false);
    EXPECT_EQ(mci->Mode(), mci::ModePlaying);
    // Stopping one millisecond short pins the end exactly: no report at 186999, one at 187000. The
    // extra minute later shows that it is not repeated.
    advance(threeMinutes - 1);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(mci->Mode(), mci::ModePlaying);
    advance(1);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    // A song that ran out stays at its end, whereas the Stop command takes the position back to 0.
    EXPECT_EQ(mci->Position(), threeMinutes);
    advance(60000);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(Control, PlayWithoutNotifyReportsNothing) {
    open(song(2000));
    command("Play", false, false);
    advance(5000);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
}

// Both commands are sent with Notify true, so the empty list shows that the unfinished Play is
// dropped silently and that they do not report themselves either.
TEST_F(Control, PauseAndStopAreNeverReportedAsCompleted) {
    open(song(4000));
    command("Play", true, false);
    advance(1000);
    command("Pause", true, true);
    EXPECT_EQ(mci->Mode(), mci::ModePaused);
    const int paused = mci->Position();
    EXPECT_EQ(paused, 1000);
    advance(10000);
    EXPECT_EQ(mci->Position(), paused);
    command("Stop", true, true);
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    EXPECT_EQ(mci->Position(), 0);
    advance(10000);
    EXPECT_TRUE(done.empty());
}

TEST_F(Control, PausedSongResumesWhereItWasAndStillReportsItsEnd) {
    open(song(4000));
    command("Play", true, false);
    advance(1000);
    command("Pause", false, true);
    advance(3000);
    command("Play", true, false);
    // One second was played before the pause and the paused three do not count, so 3000 of the
    // 4000 ms remain.
    advance(2999);
    EXPECT_TRUE(done.empty());
    advance(1);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
}

// Open, then a "Pause" with Notify true: the song waits at its start, stopped.
TEST_F(Control, ReloadPausedAtTheStart) {
    open(song(2000));
    // A medium that has not started does not become paused, and this Pause with Notify true leaves
    // no report behind. Play afterwards runs the full 2000 ms.
    command("Pause", true, false);
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    advance(5000);
    EXPECT_TRUE(done.empty());
    command("Play", true, false);
    EXPECT_EQ(mci->Mode(), mci::ModePlaying);
    advance(2000);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
}

// With exists false no file is written and bytes is unused; the test opens a path where nothing
// was saved.
struct Unplayable {
    const char* name;
    smf::Bytes bytes;
    bool exists;
};

// GoogleTest prints a parameter through this function, so a failure shows the case's name instead
// of a dump of its bytes.
void PrintTo(const Unplayable& u, std::ostream* os) {
    *os << u.name;
}

class FailedOpen : public Control, public ::testing::WithParamInterface<Unplayable> {};

TEST_P(FailedOpen, LeavesTheControlClosedAndAPlayFails) {
    const Unplayable& u = GetParam();
    const QString path =
        u.exists ? mediatest::saveBytes(u.bytes, "bad.mid") : mediatest::tempPath("missing.mid");
    open(path);
    EXPECT_EQ(mci->Mode(), mci::ModeNotOpen);
    EXPECT_EQ(mci->Length(), 0);
    // Advancing by zero delivers what is already due without moving time, so a report queued by
    // the Open would appear here.
    advance(0);
    EXPECT_TRUE(done.empty()) << "an Open sent without Notify reported";

    command("Play", false, false);
    advance(100);
    EXPECT_TRUE(done.empty());
    // The failure is queued and not raised inside the command, so a caller's Done handler does not
    // run while the caller is still in setCommand. It arrives with the next turn of the clock.
    command("Play", true, false);
    EXPECT_TRUE(done.empty()) << "reported inside the command";
    EXPECT_NE(mci->Mode(), mci::ModePlaying);
    advance(0);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifyFailure});
}

INSTANTIATE_TEST_SUITE_P(
    Control, FailedOpen,
    ::testing::Values(Unplayable{"Missing", {}, false}, Unplayable{"Empty", {}, true},
                      Unplayable{"Text", {'n', 'o', 't', ' ', 'M', 'I', 'D', 'I', '\n'}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Control, SeekToTheMiddlePlaysOnWithTheChasedSetup) {
    open(song(60000));
    command("Play", true, false);
    advance(2000);
    // As the position slider does it.
    mci->setFrom(30000);
    command("Play", true, false);
    EXPECT_EQ(mci->Position(), 30000);
    advance(10);
    fluid_synth_t* synth = media::Engine::instance().synthesizer().fluid();
    int font = 0, bank = 0, program = 0, volume = 0;
    // Program 48 and controller 7 at 100 stand only at the song's first tick, so after the jump
    // they must still be in force at 30 seconds.
    fluid_synth_get_program(synth, 0, &font, &bank, &program);
    fluid_synth_get_cc(synth, 0, 7, &volume);
    EXPECT_EQ(program, 48);
    EXPECT_EQ(volume, 100);
    EXPECT_EQ(mci->Position(), 30010);
    // 30000 + 10 + 29990 is 60000, so the report falls at the song's true end and not a full
    // length after the seek.
    advance(29990);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
}

TEST_F(Control, SeekWhilePausedStaysPausedAtTheNewPoint) {
    open(song(60000));
    command("Play", true, false);
    advance(5000);
    command("Pause", false, true);
    mci->setFrom(20000);
    command("Play", true, false);
    // No time passes between Play and Pause, so the song is moved without a note of the new place
    // being heard.
    command("Pause", true, false);
    EXPECT_EQ(mci->Mode(), mci::ModePaused);
    EXPECT_EQ(mci->Position(), 20000);
    advance(5000);
    EXPECT_EQ(mci->Mode(), mci::ModePaused);
    EXPECT_EQ(mci->Position(), 20000);
    EXPECT_EQ(
        media::Engine::instance().synthesizer().fluid() == nullptr
            ? 0
            : fluid_synth_get_active_voice_count(media::Engine::instance().synthesizer().fluid()),
        0);
    command("Play", true, false);
    advance(1000);
    EXPECT_EQ(mci->Position(), 21000);
    EXPECT_TRUE(done.empty());
}

TEST_F(Control, WaitedPlayReturnsAtTheEndAndReportsAfterwards) {
    open(song(3000));
    const qint64 start = clock().nowMs();
    // A waited Play runs the manual clock itself until the song ends, so 3000 ms have gone by when
    // the command returns, though the test advanced nothing.
    command("Play", true, true);
    EXPECT_EQ(clock().nowMs() - start, 3000);
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    EXPECT_TRUE(done.empty()) << "reported inside the command";
    EXPECT_FALSE(mci->Wait()) << "Wait applies to one command only";
    EXPECT_TRUE(mci->Notify()) << "Notify keeps its value";
    advance(0);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
}

TEST_F(Control, WaitedPlayEndsWhenCodeInsideItStopsOrClosesTheMedium) {
    for (const char* ending : {"Stop", "Close"}) {
        done.clear();
        open(song(60000));
        const qint64 start = clock().nowMs();
        // The callback runs from inside the waited Play, as that is what moves the clock. It takes
        // the command's name by value because it runs after this statement is over.
        clock().schedule(start + 1000, [this, ending] { command(ending, false, true); });
        command("Play", true, true);
        // Play has to return at the moment of the Stop or Close; waiting on would take the full
        // 60000 ms.
        EXPECT_EQ(clock().nowMs() - start, 1000) << ending;
        advance(100000);
        EXPECT_TRUE(done.empty()) << ending;
    }
}

// The sequencer reset's order: Play with Wait, then Close before the report is delivered.
TEST_F(Control, ReportOfAClosedMediumIsDropped) {
    open(song(1000));
    command("Play", true, true);
    command("Close", false, true);
    advance(1000);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(mci->Mode(), mci::ModeNotOpen);
}

TEST_F(Control, EndOfAMediumClosedAtItsLastMomentIsDropped) {
    open(song(1000));
    command("Play", true, false);
    // This Close falls due at the same millisecond as the song's end. Whichever is handled first,
    // nothing may be reported: a Close before the end cancels it, a Close after it drops the
    // waiting report.
    clock().schedule(clock().nowMs() + 1000, [this] { command("Close", false, true); });
    advance(2000);
    EXPECT_TRUE(done.empty());
}

// A waited Play returns at the medium's end with its report still to come: a Pause or Stop
// given then leaves the report alone, as only a Close or a new Open drops it.
TEST_F(Control, EndIsReportedThoughPauseOrStopCameBeforeTheReport) {
    for (const char* between : {"Pause", "Stop"}) {
        SCOPED_TRACE(between);
        done.clear();
        open(song(1000));
        command("Play", true, true);
        ASSERT_TRUE(done.empty());
        command(between, false, true);
        advance(1000);
        EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
        // A Pause after the end leaves the medium stopped, since nothing is playing that could be
        // paused.
        EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    }
}

TEST_F(Control, OpenWhileOpenClosesTheFirstSilently) {
    open(song(2000, "first.mid"));
    command("Play", true, false);
    advance(1500);
    open(song(5000, "second.mid"));
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    EXPECT_EQ(mci->Length(), 5000);
    // The first song had 500 ms left, so its end would have come by now. The second was opened but
    // not played, so it has nothing to report.
    advance(3000);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(fluid_synth_get_active_voice_count(media::Engine::instance().synthesizer().fluid()),
              0);
}

TEST_F(Control, StatusUpdateRunsWhileAMediumIsOpen) {
    mci->setUpdateInterval(500);
    advance(2000);
    EXPECT_EQ(statusUpdates, 0);
    open(song(60000));
    advance(2000);
    // One update per 500 ms gives 4 in two seconds, although the medium is only open and not
    // playing. The next second, with the song playing, adds 2 more.
    EXPECT_EQ(statusUpdates, 4);
    command("Play", true, false);
    advance(1000);
    EXPECT_EQ(statusUpdates, 6);
    command("Close", false, true);
    advance(2000);
    EXPECT_EQ(statusUpdates, 6);
}

// Finds the panel's button by its object name, whatever its concrete class. The result is null if
// the name does not match, and the tests use it without checking.
QAbstractButton* button(mci::MMControl* control, const char* name) {
    return control->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

TEST_F(Control, PanelButtonsRaiseTheirEventsAndThenRunTheirCommand) {
    std::vector<std::string> clicks;
    bool cancel = false;
    auto handler = [&](const char* name) {
        // The returned handler keeps name by value, as it outlives this call, but refers to the
        // test's clicks and cancel, so changing cancel later affects handlers already installed.
        return [&, name](bool& c) {
            clicks.push_back(name);
            c = cancel;
        };
    };
    mci->PlayClick = handler("play");
    mci->PauseClick = handler("pause");
    mci->StopClick = handler("stop");
    // Enabled states no longer follow the mode. A click on a disabled Qt button does nothing, so
    // otherwise the mode would decide which clicks arrive.
    mci->setAutoEnable(false);
    open(song(10000));

    button(mci, "Play")->click();
    EXPECT_EQ(mci->Mode(), mci::ModePlaying);
    advance(1000);
    button(mci, "Pause")->click();
    EXPECT_EQ(mci->Mode(), mci::ModePaused);
    button(mci, "Pause")->click();
    EXPECT_EQ(mci->Mode(), mci::ModePlaying) << "the Pause button resumes";
    cancel = true;
    button(mci, "Stop")->click();
    EXPECT_EQ(mci->Mode(), mci::ModePlaying) << "a cancelled Stop ran";
    cancel = false;
    button(mci, "Stop")->click();
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    // "stop" appears twice because the cancelled click still raised its event; only the command
    // after it was held back.
    EXPECT_EQ(clicks, (std::vector<std::string>{"play", "pause", "pause", "stop", "stop"}));
}

TEST_F(Control, ButtonsFollowTheirEnabledPropertiesAndTheMode) {
    // Following the mode: Pause and Stop only work on a medium that plays or is paused.
    mci->setPlayEnabled(true);
    EXPECT_TRUE(button(mci, "Play")->isEnabled());
    EXPECT_FALSE(button(mci, "Pause")->isEnabled());
    EXPECT_FALSE(button(mci, "Stop")->isEnabled());
    open(song(10000));
    command("Play", true, false);
    EXPECT_TRUE(button(mci, "Pause")->isEnabled());
    EXPECT_TRUE(button(mci, "Stop")->isEnabled());
    // Both conditions must hold: the song is playing, but a property set to false is enough to
    // disable the button.
    mci->setPauseEnabled(false);
    EXPECT_FALSE(button(mci, "Pause")->isEnabled());
    // Switched off, the properties alone decide.
    mci->setAutoEnable(false);
    command("Close", false, true);
    EXPECT_FALSE(button(mci, "Pause")->isEnabled());
    // Stop is enabled with the medium closed because its own property is still true, while Pause
    // stays off through the one set above.
    EXPECT_TRUE(button(mci, "Stop")->isEnabled());
}

} // namespace

namespace {

class DamagedSong : public mcitest::Control,
                    public ::testing::WithParamInterface<mediatest::Damaged> {};

// As the sequencer reset plays its file: Play with Notify and Wait.
TEST_P(DamagedSong, PlaysToItsEndOrFailsTheOpenWithoutHanging) {
    const mediatest::Damaged& d = GetParam();
    open(mediatest::saveBytes(d.bytes, "damaged.mid"));
    // A file too damaged to open has to leave the control closed, and there is nothing further to
    // play.
    if (!d.opens) {
        EXPECT_EQ(mci->Mode(), mci::ModeNotOpen);
        return;
    }
    ASSERT_EQ(mci->Mode(), mci::ModeStopped);
    EXPECT_EQ(mci->Length(), d.lengthMs);
    const qint64 start = testsupport::clock().nowMs();
    command("Play", true, true);
    // Measured on the manual clock, which the waited Play moves. The bound is the expected length
    // plus one millisecond, so a player that runs past the damaged end fails here.
    EXPECT_LE(testsupport::clock().nowMs() - start, d.lengthMs + 1);
    EXPECT_EQ(mci->Mode(), mci::ModeStopped);
    // The report is still queued when Play returns, and a turn of the clock without any time
    // passing delivers it.
    testsupport::advance(0);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
}

INSTANTIATE_TEST_SUITE_P(Control, DamagedSong, ::testing::ValuesIn(mediatest::damagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
