// The reset files next to the program reach the synthesizer as the three standard resets.

#include "mcitest.h"
#include "media/engine.h"
#include "platform/apppath/apppath.h"

#include <fluidsynth.h>

namespace {

struct Reset {
    const char* file;
    // Played first, so that the reset has another mode to undo.
    const char* before;
    media::MidiMode mode;
    // The bank a program change takes after bank select MSB 127.
    int bankAfterMsb127;
};

void PrintTo(const Reset& r, std::ostream* os) {
    *os << r.file;
}

class ResetFile : public mcitest::Control, public ::testing::WithParamInterface<Reset> {};

int bank(fluid_synth_t* synth, int channel) {
    int font = 0, bank = 0, program = 0;
    fluid_synth_get_program(synth, channel, &font, &bank, &program);
    return bank;
}

int program(fluid_synth_t* synth, int channel) {
    int font = 0, bank = 0, program = 0;
    fluid_synth_get_program(synth, channel, &font, &bank, &program);
    return program;
}

TEST_P(ResetFile, ResetsTheSynthesizerToItsStandard) {
    const Reset& r = GetParam();
    media::Synthesizer& synth = media::Engine::instance().synthesizer();
    synth.waitUntilReady();
    fluid_synth_t* fluid = synth.fluid();
    ASSERT_NE(fluid, nullptr);
    open(platform::AppPath() + QString::fromLatin1(r.before));
    command("Play", true, true);
    command("Close", false, true);
    ASSERT_NE(synth.midiMode(), r.mode);
    // What a song leaves behind.
    synth.controlChange(0, 7, 30);
    synth.controlChange(3, 1, 90);
    fluid_synth_program_change(fluid, 0, 40);

    // As the sequencer reset plays it.
    open(platform::AppPath() + QString::fromLatin1(r.file));
    ASSERT_EQ(mci->Mode(), mci::ModeStopped) << r.file << " is missing next to the program";
    command("Play", true, true);
    testsupport::advance(0);
    EXPECT_EQ(done, std::vector<std::int16_t>{mci::NotifySuccessful});
    command("Close", false, true);

    EXPECT_EQ(synth.midiMode(), r.mode);
    EXPECT_EQ(program(fluid, 0), 0);
    int value = 0;
    fluid_synth_get_cc(fluid, 0, 7, &value);
    EXPECT_EQ(value, 100);
    fluid_synth_get_cc(fluid, 3, 1, &value);
    EXPECT_EQ(value, 0);

    synth.controlChange(0, 0, 127);
    fluid_synth_program_change(fluid, 0, 0);
    EXPECT_EQ(bank(fluid, 0), r.bankAfterMsb127);
}

INSTANTIATE_TEST_SUITE_P(
    Control, ResetFile,
    ::testing::Values(Reset{"gm_reset.cvo", "xg_reset.cvo", media::MidiMode::GM, 0},
                      Reset{"gs_reset.cvo", "gm_reset.cvo", media::MidiMode::GS, 127},
                      Reset{"xg_reset.cvo", "gs_reset.cvo", media::MidiMode::XG, 128}),
    [](const auto& info) { return std::string(info.param.file).substr(0, 2); });

} // namespace
