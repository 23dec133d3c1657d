// The sequencer through the engine on the manual clock: what reaches the synthesizer, when,
// and what is left sounding.

#include "media/engine.h"
#include "media/players/midiplayer.h"
#include "mediatest.h"
#include "platform/midiout/midiout.h"
#include "support/testclock.h"

#include <fluidsynth.h>

#include <gtest/gtest.h>

namespace {

using mediatest::rms;

// Plays small generated songs through the one shared media engine and checks the result from three
// sides: the synthesizer's own state, the captured audio and the end reports. Each test writes a
// song, opens it with open(), starts the player and then moves the manual clock forward by hand
// before it looks. The set-up names the sound font first and then waits for the synthesizer,
// because the static helpers read that synthesizer directly. The engine outlives each test, so
// settings changed on it or on the MIDI output must be put back.
class Sequencer : public ::testing::Test {
protected:
    void SetUp() override {
        mediatest::useSmallSoundFont();
        media::Engine::instance().synthesizer().waitUntilReady();
        // A fatal failure in SetUp keeps the test body from running, so the helpers below can pass
        // synth() on without checking it for null.
        ASSERT_NE(synth(), nullptr);
    }

    std::unique_ptr<media::MidiPlayer> open(const smf::Writer& song) {
        QString error;
        auto player = media::MidiPlayer::open(mediatest::save(song, "song.mid"), error);
        // An ASSERT cannot stand in a function that returns a value, so a failed open is recorded
        // with its error text and null is returned.
        EXPECT_TRUE(player) << error.toStdString();
        if (player)
            player->finished = [this](bool completed) { ends.push_back(completed); };
        return player;
    }

    static fluid_synth_t* synth() { return media::Engine::instance().synthesizer().fluid(); }
    static int program(int channel) {
        int font = 0, bank = 0, preset = 0;
        fluid_synth_get_program(synth(), channel, &font, &bank, &preset);
        return preset;
    }
    static int controller(int channel, int number) {
        int value = 0;
        fluid_synth_get_cc(synth(), channel, number, &value);
        return value;
    }
    static int voices() { return fluid_synth_get_active_voice_count(synth()); }

    // One entry for each end report, holding its completed flag. The player's callback writes here
    // through this, so a player must not report after the fixture is gone.
    std::vector<bool> ends;
};

TEST_F(Sequencer, NoteStartsAtTheFrameOfItsTime) {
    smf::Writer song(0, 480);
    // At the default tempo 480 ticks last 500 ms, so tick 960 is 1000 ms, or frame 44100 at 44.1
    // kHz.
    song.addTrack().note(960, 480, 0, 60, 127); // at 1000 ms
    auto player = open(song);
    media::Engine::instance().startCapture();
    player->play(std::nullopt);
    testsupport::advance(1500);
    const std::vector<float> audio = media::Engine::instance().takeCapture();
    const long long onset = mediatest::firstLoudFrame(audio, 1e-4f);
    // The synthesizer starts notes on its 64-frame blocks.
    EXPECT_GE(onset, 44100);
    // Allows one whole block of 64 frames for the rounding, and 32 frames more for the sound to
    // pass the threshold.
    EXPECT_LT(onset, 44100 + 64 + 32);
}

TEST_F(Sequencer, ReportsTheEndOnceWithPositionAtLength) {
    smf::Writer song(0, 480);
    // 2000 ticks are 2083.33 ms. With a length of 2083, the first look is at 2082 ms, before the
    // end, and the second at 2084 ms, just past it.
    song.addTrack().note(0, 2000, 0, 60, 100);
    auto player = open(song);
    player->play(std::nullopt);
    testsupport::advance(player->lengthMs() - 1);
    EXPECT_TRUE(ends.empty());
    EXPECT_LT(player->positionMs(), player->lengthMs());
    // Length is rounded to the millisecond; the end comes within the next one.
    testsupport::advance(2);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(player->positionMs(), player->lengthMs());
    testsupport::advance(5000);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Sequencer, PlayFromTheMiddleChasesSetupButNoNotes) {
    smf::Writer song(0, 480);
    smf::Track& t = song.addTrack();
    t.program(0, 0, 40).controller(0, 0, 7, 90).controller(0, 0, 10, 30).pitchBend(0, 0, 9000);
    t.program(0, 1, 12);
    t.note(0, 4800, 0, 60, 100); // sounds across the point we start from
    // Tick 2400 is 2500 ms, still before the start at 3000 ms, so these values must win over the
    // earlier program 12 and volume 90.
    t.program(2400, 1, 19).controller(2400, 0, 7, 70);
    t.note(4800, 480, 1, 64, 100);
    t.program(4900, 0, 1); // after the start point: not chased
    auto player = open(song);
    player->play(3000); // 2880 ticks
    // One millisecond is enough to let the start and its chased set-up reach the synthesizer, and
    // too short to reach any later event of the song.
    testsupport::advance(1);
    EXPECT_EQ(program(0), 40);
    EXPECT_EQ(program(1), 19);
    EXPECT_EQ(controller(0, 7), 70);
    EXPECT_EQ(controller(0, 10), 30);
    int bend = 0;
    fluid_synth_get_pitch_bend(synth(), 0, &bend);
    EXPECT_EQ(bend, 9000);
    EXPECT_EQ(voices(), 0) << "a note from before the start point sounds";
    EXPECT_GE(player->positionMs(), 3000);
    testsupport::advance(2100); // past 5000 ms: the note at 4800 ticks plays
    EXPECT_GT(voices(), 0);
}

TEST_F(Sequencer, PauseAndStopLeaveNothingSounding) {
    smf::Writer song(0, 480);
    smf::Track& t = song.addTrack();
    t.program(0, 0, 19); // an organ: it holds as long as the key is down
    t.controller(0, 0, 64, 127);
    // The notes last 10 seconds, so at the pause and at the stop they are all still held, and
    // silence cannot come from their own ends.
    for (int k = 0; k < 8; ++k)
        t.note(0, 9600, 0, 60 + k, 100);
    auto player = open(song);
    media::Engine::instance().startCapture();
    player->play(std::nullopt);
    testsupport::advance(1000);
    ASSERT_GT(voices(), 0);
    player->pause();
    testsupport::advance(1000);
    EXPECT_EQ(voices(), 0);
    // Without a position, play goes on from the pause. The sound must come back here for the stop
    // to have something to silence.
    player->play(std::nullopt);
    testsupport::advance(500);
    player->stop();
    testsupport::advance(1000);
    EXPECT_EQ(voices(), 0);
    EXPECT_EQ(controller(0, 64), 0) << "the pedal stays down after a stop";
    const std::vector<float> audio = media::Engine::instance().takeCapture();
    // The capture is interleaved stereo, so size() / 2 is its length in frames. This measures the
    // left channel's last 100 ms.
    EXPECT_LT(rms(audio, 0, audio.size() / 2 - 4410, 4410), 1e-4);
}

TEST_F(Sequencer, SongEndReleasesNotesWithoutEndAndTheHeldPedal) {
    smf::Writer song(0, 480);
    smf::Track& t = song.addTrack();
    t.program(0, 0, 19).program(0, 1, 19);
    t.noteOn(0, 0, 60, 100);                              // never released by the file
    t.controller(0, 1, 64, 127).note(0, 240, 1, 67, 100); // held by the pedal
    // Puts the track's last event at 1000 ms, well after the pedalled note's release at 250 ms, so
    // the pedal alone holds that note until the song ends.
    t.text(960, 1, "end");
    auto player = open(song);
    player->play(std::nullopt);
    testsupport::advance(1000);
    EXPECT_EQ(ends.size(), 1u);
    testsupport::advance(4000);
    EXPECT_EQ(voices(), 0);
}

TEST_F(Sequencer, VolumeWordScalesEachChannel) {
    smf::Writer song(0, 480);
    song.addTrack().controller(0, 0, 10, 64).note(0, 960, 0, 60, 110);
    auto player = open(song);
    media::Engine::instance().startCapture();
    player->play(std::nullopt);
    testsupport::advance(500);
    // The low word is the left channel's volume and the high word the right's.
    midiout::midiOutSetVolume(0, 0x0000FFFF);
    testsupport::advance(500);
    midiout::midiOutSetVolume(0, 0xFFFF0000);
    testsupport::advance(500);
    midiout::midiOutSetVolume(0, 0xFFFFFFFF);
    const std::vector<float> a = media::Engine::instance().takeCapture();
    // Full volume at first, then the right channel silent, then the left.
    EXPECT_GT(rms(a, 0, 4410, 8820), 1e-3);
    EXPECT_GT(rms(a, 1, 4410, 8820), 1e-3);
    EXPECT_GT(rms(a, 0, 22050 + 2205, 17640), 1e-3);
    // A muted channel must be exactly zero, not just quiet. The window begins 2205 frames (50 ms)
    // after the change and ends before the next one.
    EXPECT_EQ(rms(a, 1, 22050 + 2205, 17640), 0.0);
    EXPECT_EQ(rms(a, 0, 44100 + 2205, 17640), 0.0);
    // The note ended at 1000 ms and this window starts at 1050 ms, so only its fading tail is
    // left, hence the lower limit.
    EXPECT_GT(rms(a, 1, 44100 + 2205, 17640), 1e-4);
}

} // namespace
