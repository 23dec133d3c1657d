#pragma once
// The synthesizer's answer to the three standard resets and to bank select. The resets put
// every channel back to its power-on state and choose how bank select is read:
//   GM System On (7E dd 09 01, or GM2's 09 03): bank select is ignored;
//   GS Reset (41 dd 42 12 40 00 7F 00 cs): bank select MSB chooses the bank (also at power-on);
//   XG System On (43 1n 4C 00 00 7E 00): MSB 120 and above makes a drum channel, else the
//   LSB chooses the bank.

#include <cstddef>
#include <cstdint>

#include <fluidsynth/types.h>

namespace media {

enum class MidiMode { GM, GS, XG };

class MidiModeKeeper {
public:
    // A system-exclusive message (the bytes between F0 and F7). Returns true when it was one
    // of the resets, which have then been carried out.
    bool handleSysEx(fluid_synth_t* synth, const std::uint8_t* data, std::size_t size);
    // Bank select MSB (0) or LSB (32): records it and tells the synthesizer which bank the
    // channel's next program change takes.
    void bankSelect(fluid_synth_t* synth, int channel, int controller, int value);

    MidiMode mode() const { return mode_; }

private:
    void reset(fluid_synth_t* synth, MidiMode mode);

    MidiMode mode_ = MidiMode::GS;
    std::uint8_t msb_[16] = {};
    std::uint8_t lsb_[16] = {};
};

} // namespace media
