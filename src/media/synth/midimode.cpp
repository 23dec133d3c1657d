/*
 * Recognises the three reset messages by their bytes and turns bank select into synthesizer calls.
 * A recognised reset leaves its mode in mode_, and bankSelect consults that mode on the next bank
 * change. The two halves of a bank number arrive separately, so both are kept per channel.
 */
#include "midimode.h"

#include <fluidsynth.h>

namespace media {

namespace {

constexpr int drumBank = 128;

// The length test comes first and keeps the indexing in range; d[1] may hold any value.
bool isGmSystemOn(const std::uint8_t* d, std::size_t n) {
    return n == 4 && d[0] == 0x7E && d[2] == 0x09 && (d[3] == 0x01 || d[3] == 0x03);
}

bool isGsReset(const std::uint8_t* d, std::size_t n) {
    return n == 9 && d[0] == 0x41 && (d[1] <= 0x1F || d[1] == 0x7F) && d[2] == 0x42 &&
           d[3] == 0x12 && d[4] == 0x40 && d[5] == 0x00 && d[6] == 0x7F && d[7] == 0x00;
}

bool isXgSystemOn(const std::uint8_t* d, std::size_t n) {
    return n == 7 && d[0] == 0x43 && (d[1] & 0xF0) == 0x10 && d[2] == 0x4C && d[3] == 0x00 &&
           d[4] == 0x00 && d[5] == 0x7E && d[6] == 0x00;
}

} // namespace

bool MidiModeKeeper::handleSysEx(fluid_synth_t* synth, const std::uint8_t* data, std::size_t size) {
    if (isGmSystemOn(data, size))
        reset(synth, MidiMode::GM);
    else if (isGsReset(data, size))
        reset(synth, MidiMode::GS);
    else if (isXgSystemOn(data, size))
        reset(synth, MidiMode::XG);
    else
        return false;
    return true;
}

void MidiModeKeeper::reset(fluid_synth_t* synth, MidiMode mode) {
    mode_ = mode;
    for (int c = 0; c < 16; ++c)
        msb_[c] = lsb_[c] = 0;
    fluid_synth_system_reset(synth);
}

// channel indexes arrays of sixteen, so it must be 0 to 15.
void MidiModeKeeper::bankSelect(fluid_synth_t* synth, int channel, int controller, int value) {
    if (controller == 0)
        msb_[channel] = static_cast<std::uint8_t>(value);
    else
        lsb_[channel] = static_cast<std::uint8_t>(value);
    switch (mode_) {
    case MidiMode::GM:
        break;
    case MidiMode::GS:
        if (controller == 0)
            fluid_synth_bank_select(synth, channel, value);
        break;
    case MidiMode::XG:
        // The stored MSB counts whichever half arrived: after MSB 127, LSB 5 keeps bank 128, and a
        // later MSB 0 selects melodic bank 5.
        if (msb_[channel] >= 120) {
            fluid_synth_set_channel_type(synth, channel, CHANNEL_TYPE_DRUM);
            fluid_synth_bank_select(synth, channel, drumBank);
        } else {
            fluid_synth_set_channel_type(synth, channel, CHANNEL_TYPE_MELODIC);
            fluid_synth_bank_select(synth, channel, lsb_[channel]);
        }
        break;
    }
}

} // namespace media
