#pragma once
#include <QStringList>

namespace media {

// The sound fonts to try, best first: $CANTIVO_SOUNDFONT, default.sf2 next to the program,
// then the system's General MIDI fonts.
QStringList soundFontCandidates();

} // namespace media
