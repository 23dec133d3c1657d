// The synthesizer without the engine: loading its sound font, and what happens without one.

#include "audio/audioformat.h"
#include "audio/mixer.h"
#include "mediatest.h"
#include "sequencer/sequencer.h"
#include "smf/smfreader.h"
#include "synth/synthesizer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<midifile::Song> songOf(const smf::Writer& writer) {
    const smf::Bytes bytes = writer.bytes();
    auto song = std::make_shared<midifile::Song>();
    EXPECT_TRUE(midifile::read(bytes.data(), bytes.size(), *song));
    return song;
}

TEST(Synthesizer, LoadsItsSoundFontOnAWorkerThread) {
    media::Synthesizer synth;
    synth.setSoundFonts({mediatest::largeSoundFont});
    synth.startLoading();
    EXPECT_FALSE(synth.ready()) << "the large font loaded before startLoading returned";
    synth.waitUntilReady();
    EXPECT_EQ(synth.soundFont(), mediatest::largeSoundFont);
    EXPECT_NE(synth.fluid(), nullptr);
}

TEST(Synthesizer, TakesTheFirstFontThatLoads) {
    const QString notAFont = mediatest::saveBytes({'n', 'o', 'p', 'e'}, "broken.sf2");
    media::Synthesizer synth;
    synth.setSoundFonts({mediatest::tempPath("none.sf2"), notAFont, mediatest::smallSoundFont});
    testing::internal::CaptureStderr();
    synth.waitUntilReady();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(synth.soundFont(), mediatest::smallSoundFont);
    EXPECT_NE(said.find("broken.sf2"), std::string::npos) << said;
}

TEST(Synthesizer, WithoutASoundFontSaysSoOnceAndSongsRunSilent) {
    media::Synthesizer synth;
    synth.setSoundFonts({mediatest::tempPath("none.sf2")});
    testing::internal::CaptureStderr();
    synth.waitUntilReady();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(synth.ready());
    EXPECT_EQ(synth.fluid(), nullptr);
    EXPECT_NE(said.find("no sound font"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "more than one line: " << said;

    smf::Writer writer(0, 500);
    writer.addTrack()
        .program(0, 0, 1)
        .sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .note(0, 1500, 0, 60, 100);
    media::Mixer mixer(synth);
    const auto song = songOf(writer);
    auto sequencer = std::make_shared<media::Sequencer>(song, media::ChasePlan(*song), synth);
    mixer.add(sequencer);
    sequencer->start(0);
    // The song keeps its time: it ends after 1.5 s of output, not before.
    std::vector<float> out(2 * media::SampleRate);
    mixer.render(out.data(), media::SampleRate);
    EXPECT_FALSE(sequencer->finished());
    for (float v : out)
        ASSERT_EQ(v, 0.0f);
    mixer.render(out.data(), media::SampleRate / 2);
    EXPECT_TRUE(sequencer->finished());
}

} // namespace
