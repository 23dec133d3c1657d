#pragma once
// The "Length:" value of a song.

#include "state/sharedstate.h"

#include <QString>

namespace cantivo {

// "mm:ss" of the whole seconds of a length below onehour (3 minutes 7.9 seconds read 03:07),
// "1+ Hr." from onehour on.
QString lengthtext(int32 lengthMs);

} // namespace cantivo
