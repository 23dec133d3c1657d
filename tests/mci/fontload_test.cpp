// The first song of a process, while the program's one synthesizer still loads its font: a
// binary of its own, whose one test is the first to load the font.

#include "mcitest.h"
#include "media/engine.h"

namespace {

using Control = mcitest::Control;
using testsupport::advance;

TEST_F(Control, ModeReadsPlayingWhileTheSoundFontStillLoads) {
    ASSERT_FALSE(media::Engine::instance().synthesizer().loadingStarted())
        << "the sound font was loaded earlier in this process";
    qputenv("CANTIVO_SOUNDFONT", mediatest::largeSoundFont);
    open(song(10000));
    command("Play", true, false);
    EXPECT_EQ(mci->Mode(), mci::ModePlaying);
    EXPECT_EQ(mci->Position(), 0);
    advance(1000);
    EXPECT_EQ(mci->Position(), 1000);
    EXPECT_TRUE(media::Engine::instance().synthesizer().ready());
}

} // namespace
