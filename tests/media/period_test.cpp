// The output thread's side of the mixer, one period at a time: what a period may send, when
// requests from the user-interface thread take effect, and when a source is let go.

#include "audio/audioformat.h"
#include "audio/mixer.h"
#include "mediatest.h"
#include "sequencer/sequencer.h"
#include "smf/smfreader.h"
#include "synth/synthesizer.h"

#include <fluidsynth.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int period = 256;

class Period : public ::testing::Test {
protected:
    void SetUp() override {
        synth.setSoundFonts({mediatest::smallSoundFont});
        synth.waitUntilReady();
        ASSERT_NE(synth.fluid(), nullptr);
    }

    std::shared_ptr<media::Sequencer> sequencerOf(const smf::Writer& writer) {
        const smf::Bytes bytes = writer.bytes();
        auto song = std::make_shared<midifile::Song>();
        EXPECT_TRUE(midifile::read(bytes.data(), bytes.size(), *song));
        return std::make_shared<media::Sequencer>(song, media::ChasePlan(*song), synth);
    }

    // A crowd of short notes, all at the song's first tick.
    std::shared_ptr<media::Sequencer> crowd(int notes) {
        smf::Writer writer(0, 500);
        smf::Track& t = writer.addTrack();
        for (int i = 0; i < notes; ++i)
            t.note(0, 10, i % 16, 36 + i % 48, 100);
        return sequencerOf(writer);
    }

    void render(int periods) {
        for (int i = 0; i < periods; ++i)
            mixer.render(out.data(), period);
    }
    int voices() const { return fluid_synth_get_active_voice_count(synth.fluid()); }

    media::Synthesizer synth;
    media::Mixer mixer{synth};
    std::vector<float> out = std::vector<float>(2 * period);
};

TEST_F(Period, ACrowdOfEventsAtOneMomentIsCarriedOverToLaterPeriods) {
    // 40,000 events: far more than one period sends.
    auto sequencer = crowd(20000);
    mixer.add(sequencer);
    sequencer->start(0);
    render(1);
    EXPECT_GT(voices(), 0) << "the first period sent nothing";
    render(30);
    EXPECT_FALSE(sequencer->finished()) << "every event went out within 31 periods";
    EXPECT_LT(sequencer->cursor(), media::framesOfMs(30))
        << "the song's clock ran on past events it had not sent";
    render(2000);
    EXPECT_TRUE(sequencer->finished()) << "the carried-over events never all went out";
}

TEST_F(Period, AStopDuringACrowdTakesEffectAtTheNextPeriod) {
    auto sequencer = crowd(20000);
    mixer.add(sequencer);
    sequencer->start(0);
    render(5);
    ASSERT_GT(voices(), 0);
    sequencer->stop();
    EXPECT_TRUE(sequencer->requestPending());
    render(1);
    EXPECT_FALSE(sequencer->requestPending()) << "the stop waited behind the crowd";
    render(3);
    EXPECT_EQ(voices(), 0) << "notes of the crowd sound after the stop";
    render(200);
    EXPECT_EQ(voices(), 0) << "the rest of the crowd went out after the stop";
    EXPECT_FALSE(sequencer->finished());
}

TEST_F(Period, RequestsMadeBetweenTwoPeriodsAllTakeEffect) {
    smf::Writer writer(0, 500); // a tick is a millisecond
    writer.addTrack().program(0, 0, 19).note(0, 2000, 0, 60, 100);
    auto sequencer = sequencerOf(writer);
    mixer.add(sequencer);
    struct Case {
        const char* what;
        void (*requests)(media::Sequencer&);
        bool sounding;
        std::int64_t cursorAtLeast;
    };
    const Case cases[] = {
        {"start then pause", [](media::Sequencer& s) { s.start(0), s.pause(); }, false, 0},
        {"start, pause, resume", [](media::Sequencer& s) { s.start(0), s.pause(), s.resume(); },
         true, 1},
        {"start then stop", [](media::Sequencer& s) { s.start(0), s.stop(); }, false, 0},
        {"start twice",
         [](media::Sequencer& s) {
             s.start(media::framesOfMs(1500)), s.start(media::framesOfMs(500));
         },
         false, media::framesOfMs(500)}, // from the middle: the held note is not replayed
    };
    for (const Case& c : cases) {
        sequencer->stop();
        render(20);
        c.requests(*sequencer);
        render(20);
        EXPECT_EQ(voices() > 0, c.sounding) << c.what;
        EXPECT_GE(sequencer->cursor(), c.cursorAtLeast) << c.what;
        EXPECT_LT(sequencer->cursor(), media::framesOfMs(1000)) << c.what;
    }
}

TEST_F(Period, AStartFarIntoASongSetsItsChannelsUpAsTheSongHadThemWithinAPeriod) {
    smf::Writer writer(0, 500); // a tick is a millisecond
    smf::Track& t = writer.addTrack();
    t.program(0, 0, 40).program(0, 1, 12);
    // The pitch-bend range by its parameter number: an order that must be kept.
    t.controller(10, 0, 101, 0).controller(10, 0, 100, 0).controller(10, 0, 6, 12);
    t.controller(10, 0, 101, 127).controller(10, 0, 100, 127);
    // Thousands of changes: far more than one checkpoint's worth.
    for (std::uint32_t i = 0; i < 6000; ++i) {
        t.controller(20 + i, 0, 7, int(i % 128));
        t.pitchBend(20 + i, 2, int(i * 2));
    }
    t.program(7000, 1, 50);
    t.note(9500, 500, 0, 60, 100);
    // Another track's set-up comes in playing order with the first's: before the start it is
    // chased, after it it is not.
    writer.addTrack().program(8999, 3, 33).controller(8999, 3, 7, 90).program(9300, 3, 34);
    auto sequencer = sequencerOf(writer);
    mixer.add(sequencer);
    sequencer->start(media::framesOfMs(9000));
    render(1);
    fluid_synth_t* fluid = synth.fluid();
    int value = 0, font = 0, bank = 0, preset = 0;
    fluid_synth_get_cc(fluid, 0, 7, &value);
    EXPECT_EQ(value, 5999 % 128);
    fluid_synth_get_pitch_bend(fluid, 2, &value);
    EXPECT_EQ(value, 5999 * 2);
    fluid_synth_get_pitch_wheel_sens(fluid, 0, &value);
    EXPECT_EQ(value, 12) << "the parameter's data entry was lost or misplaced";
    fluid_synth_get_program(fluid, 0, &font, &bank, &preset);
    EXPECT_EQ(preset, 40);
    fluid_synth_get_program(fluid, 1, &font, &bank, &preset);
    EXPECT_EQ(preset, 50);
    fluid_synth_get_program(fluid, 3, &font, &bank, &preset);
    EXPECT_EQ(preset, 33);
    fluid_synth_get_cc(fluid, 3, 7, &value);
    EXPECT_EQ(value, 90);
    render(1);
    EXPECT_GT(sequencer->cursor(), media::framesOfMs(9000)) << "the song is still held back";
}

TEST_F(Period, ARemovedSourceIsFreedOnlyAfterTheOutputLetItGo) {
    mixer.setRendered(true);
    smf::Writer writer(0, 500);
    writer.addTrack().program(0, 0, 19).note(0, 5000, 0, 60, 100);
    auto sequencer = sequencerOf(writer);
    const std::weak_ptr<media::Sequencer> watched = sequencer;
    mixer.add(sequencer);
    sequencer->start(0);
    render(4);
    ASSERT_GT(voices(), 0);
    sequencer->stop();
    mixer.remove(sequencer.get());
    sequencer.reset();
    EXPECT_FALSE(watched.expired()) << "freed while the output may still render it";
    render(1);
    // The next change on this thread frees what the output let go.
    auto other = sequencerOf(writer);
    mixer.add(other);
    EXPECT_TRUE(watched.expired()) << "never freed";
    render(3);
    EXPECT_EQ(voices(), 0) << "its stop was lost with it";
}

// The output keeps a long queue only while a song plays, and a short one otherwise, so that a
// song that starts is heard at once: each period says whether one began or played in it.
TEST_F(Period, EachPeriodSaysWhetherASongBeganOrPlayedInIt) {
    smf::Writer writer(0, 500); // a tick is a millisecond
    writer.addTrack().note(0, 100, 0, 60, 100);
    auto sequencer = sequencerOf(writer);
    mixer.add(sequencer);
    struct Step {
        const char* what;
        void (*request)(media::Sequencer&);
        bool began;
        bool running;
    };
    const Step steps[] = {
        {"nothing asked", [](media::Sequencer&) {}, false, false},
        {"a start", [](media::Sequencer& s) { s.start(0); }, true, true},
        {"playing on", [](media::Sequencer&) {}, false, true},
        {"a pause", [](media::Sequencer& s) { s.pause(); }, false, false},
        {"a resume", [](media::Sequencer& s) { s.resume(); }, true, true},
        {"a new start while playing", [](media::Sequencer& s) { s.start(0); }, true, true},
        {"a stop", [](media::Sequencer& s) { s.stop(); }, false, false},
        {"a start after the stop", [](media::Sequencer& s) { s.start(0); }, true, true},
    };
    for (const Step& step : steps) {
        step.request(*sequencer);
        const std::uint64_t starts = mixer.starts();
        render(1);
        EXPECT_EQ(mixer.starts() != starts, step.began) << step.what;
        EXPECT_EQ(mixer.running(), step.running) << step.what;
    }
    // The song's 100 ms play to their end: the period of its end still counts, the next not.
    bool ran = true;
    for (int i = 0; i < 40 && ran; ++i) {
        render(1);
        ran = mixer.running();
    }
    EXPECT_FALSE(ran) << "still running after its end";
    render(1);
    EXPECT_FALSE(mixer.running());
}

} // namespace
