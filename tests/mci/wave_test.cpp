// "WaveAudio": wave files through the same mixer, converted to the output's rate.

#include "mcitest.h"
#include "media/engine.h"
#include "platform/midiout/midiout.h"

#include <algorithm>

namespace {

using mediatest::rms;
using testsupport::advance;

class Wave : public mcitest::Control {
protected:
    // The volume word belongs to the process, not to the fixture, so a test that turned it down
    // would pass it on to the next one. Full volume is restored here even when a test stops early
    // at a failed assertion.
    void TearDown() override {
        midiout::midiOutSetVolume(0, 0xFFFFFFFF);
        mcitest::Control::TearDown();
    }
};

// The lengths are even, so that a test can play them in two equal halves, and each makes a whole
// number of frames at 44100 a second.
struct Format {
    const char* name;
    int rate;
    int channels;
    int ms;
};

void PrintTo(const Format& f, std::ostream* os) {
    *os << f.name;
}

class WaveFormat : public Wave, public ::testing::WithParamInterface<Format> {};

TEST_P(WaveFormat, PlaysAtTheOutputRateAndReportsItsEnd) {
    const Format& f = GetParam();
    open(mediatest::saveWave("tone.wav", f.rate, f.channels, f.ms), "WaveAudio");
    ASSERT_EQ(mci->Mode(), mci::ModeStopped);
    EXPECT_EQ(mci->Length(), f.ms);
    media::Engine::instance().startCapture();
    command("Play", true, false);
    // The length is played in two halves, the second with 10 ms to spare. For Mono22050 the
    // position is read at 500 ms and the end, at 1000 ms, is passed at 1010.
    advance(f.ms / 2);
    EXPECT_NEAR(mci->Position(), f.ms / 2, 2);
    advance(f.ms / 2 + 10);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
    advance(500);
    const std::vector<float> audio = media::Engine::instance().takeCapture();
    // Captured frames count at the output's rate, whatever the file's: the 600 ms of Stereo48000
    // become 26460 frames. The windows below leave out 441 frames (10 ms) at either end of the
    // tone, to stay clear of its edges.
    const std::size_t frames = std::size_t(f.ms) * 44100 / 1000;
    // A sine of amplitude 12000/32768 has an RMS of about 0.26, in both channels.
    EXPECT_NEAR(rms(audio, 0, 441, frames - 882), 0.259, 0.01);
    EXPECT_NEAR(rms(audio, 1, 441, frames - 882), 0.259, 0.01);
    // Silence: a song of an earlier test may still leave a reverb tail far below hearing.
    EXPECT_LT(rms(audio, 0, frames + 441, 4410), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Control, WaveFormat,
                         ::testing::Values(Format{"Mono22050", 22050, 1, 1000},
                                           Format{"Stereo48000", 48000, 2, 600},
                                           Format{"Stereo44100", 44100, 2, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wave, PausesResumesAndSeeks) {
    open(mediatest::saveWave("long.wav", 44100, 1, 5000), "WaveAudio");
    command("Play", true, false);
    advance(1000);
    command("Pause", false, true);
    advance(2000);
    EXPECT_EQ(mci->Position(), 1000);
    // Play goes on from 3000, not from the paused 1000. After 1000 ms it stands at 4000, and 1010
    // ms more pass the end at 5000. Two Play commands were given, yet only the one that reached
    // the end reports.
    mci->setFrom(3000);
    command("Play", true, false);
    advance(1000);
    EXPECT_EQ(mci->Position(), 4000);
    advance(1010);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
}

TEST_F(Wave, MidiVolumeLeavesWaveAudioAlone) {
    midiout::midiOutSetVolume(0, 0);
    open(mediatest::saveWave("tone.wav", 44100, 1, 500), "WaveAudio");
    media::Engine::instance().startCapture();
    command("Play", true, false);
    advance(400);
    const std::vector<float> audio = media::Engine::instance().takeCapture();
    // The tone's level is about 0.26 at full volume, so 0.2 tells an untouched wave from one that
    // was turned down.
    EXPECT_GT(rms(audio, 0, 441, 8820), 0.2);
}

TEST_F(Wave, WaveAudioAtFullScalePassesUnchanged) {
    // A quarter of the rate: the samples run 0, 32767, 0, -32767.
    open(mediatest::saveWave("loud.wav", 44100, 2, 500, 11025, 32767), "WaveAudio");
    media::Engine::instance().startCapture();
    command("Play", true, false);
    advance(400);
    const std::vector<float> audio = media::Engine::instance().takeCapture();
    // This fraction has an exact float value, so the samples can be compared for equality.
    const float top = 32767.0f / 32768.0f;
    // 400 ms are 17640 frames or 35280 samples, of which a quarter, 8820, should be at the top.
    // The 100 allow for a late start. Each cycle has one top and one bottom, hence the equal
    // counts.
    const auto atTop = std::count(audio.begin(), audio.end(), top);
    EXPECT_EQ(*std::max_element(audio.begin(), audio.end()), top) << "the peaks were lowered";
    // A quarter of the samples of both channels, over 400 ms.
    EXPECT_GE(atTop, 17640 / 2 - 100) << "the peaks were lowered";
    EXPECT_EQ(atTop, std::count(audio.begin(), audio.end(), -top)) << "the wave changed shape";
}

// The file is a bare RIFF header of type WAVE, with neither a format nor a data chunk after it.
TEST_F(Wave, FileThatIsNoSoundFailsTheOpen) {
    open(mediatest::saveBytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "bad.wav"),
         "WaveAudio");
    EXPECT_EQ(mci->Mode(), mci::ModeNotOpen);
}

} // namespace
