#pragma once
// The sequencer reset files next to the program.

#include "state/sharedstate.h"

#include <QString>

namespace cantivo {

// The reset file that resettype chooses: 1 XG, 2 GS, any other value General MIDI.
QString resetfile(int32 resettype);

} // namespace cantivo
