// The synthesizer without the engine: loading its sound font, and what happens without one.

#include "audio/audioformat.h"
#include "audio/mixer.h"
#include "mediatest.h"
#include "sequencer/sequencer.h"
#include "smf/smfreader.h"
#include "synth/soundfontfile.h"
#include "synth/synthesizer.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// Every program of the General MIDI set, and the drums: notes whose samples lie all over the
// large font's sample block, which our loader reads in slices.
std::vector<float> playEveryProgram(fluid_synth_t* synth) {
    constexpr int frames = 1024;
    std::vector<float> out;
    std::vector<float> block(2 * frames);
    for (int program = 0; program < 128; ++program) {
        const int channel = program % 2 == 0 ? 0 : 9;
        const int key = channel == 9 ? 35 + program % 47 : 24 + program % 72;
        if (channel == 0)
            fluid_synth_program_change(synth, channel, program);
        fluid_synth_noteon(synth, channel, key, 100);
        fluid_synth_write_float(synth, frames, block.data(), 0, 2, block.data(), 1, 2);
        fluid_synth_noteoff(synth, channel, key);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

TEST(Synthesizer, LoadsTheLargeFontAsFluidSynthsOwnLoaderDoes) {
    // FluidSynth keeps one copy of a font's samples per process while any synthesizer holds
    // the font: its own loader's synthesizer is gone before ours loads.
    std::vector<float> theirs;
    {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", media::SampleRate);
        fluid_settings_setnum(settings, "synth.gain", media::Synthesizer::gain);
        fluid_settings_setint(settings, "synth.threadsafe-api", 0);
        fluid_synth_t* own = new_fluid_synth(settings);
        ASSERT_NE(fluid_synth_sfload(own, mediatest::largeSoundFont, 1), FLUID_FAILED);
        theirs = playEveryProgram(own);
        delete_fluid_synth(own);
        delete_fluid_settings(settings);
    }
    EXPECT_GT(mediatest::rms(theirs, 0, 0, theirs.size() / 2), 0.001) << "nothing sounded";
    // As the program starts, then as a song that waits for the font makes the load hurry.
    for (const bool hurried : {false, true}) {
        if (hurried)
            media::hurrySoundFontLoads();
        media::Synthesizer synth;
        synth.setSoundFonts({mediatest::largeSoundFont});
        const std::int64_t before = media::soundFontBytesRead();
        synth.waitUntilReady();
        ASSERT_NE(synth.fluid(), nullptr);
        // Our reader delivered the font, its samples most of all, not FluidSynth's own after
        // ours failed.
        EXPECT_GE(media::soundFontBytesRead() - before,
                  QFileInfo(mediatest::largeSoundFont).size() * 9 / 10)
            << "hurried: " << hurried;
        const std::vector<float> ours = playEveryProgram(synth.fluid());
        ASSERT_EQ(ours.size(), theirs.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < ours.size(); ++i)
            differing += ours[i] != theirs[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "of " << ours.size() << " samples, hurried: " << hurried;
    }
}

// The bytes this process has read from files so far.
std::int64_t bytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

TEST(Synthesizer, AStoppedLoadReadsNothingMore) {
    const std::int64_t fontBytes = QFileInfo(mediatest::largeSoundFont).size();
    const std::int64_t readBefore = bytesReadByProcess();
    const std::int64_t oursBefore = media::soundFontBytesRead();
    media::Synthesizer synth;
    synth.setSoundFonts({mediatest::largeSoundFont});
    testing::internal::CaptureStderr();
    synth.startLoading();
    // Stopped once our reader has begun: before the font's samples, which make up most of it.
    while (media::soundFontBytesRead() == oursBefore && !synth.ready())
        std::this_thread::yield();
    synth.stopLoading();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(synth.ready());
    EXPECT_EQ(synth.fluid(), nullptr);
    EXPECT_EQ(synth.soundFont(), QString());
    EXPECT_EQ(said, "") << "a stopped load is no failure to report";
    // Neither our reader nor FluidSynth's own read the font after the stop.
    EXPECT_LT(bytesReadByProcess() - readBefore, fontBytes / 4);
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
    EXPECT_NE(said.find("FluidSynth's own loader tries it"), std::string::npos)
        << "fell back to FluidSynth's own loader without a word: " << said;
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
