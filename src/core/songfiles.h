#pragma once
// What the player makes of a song's path.

#include <QString>

namespace cantivo {

// The folder, with "/" added unless it ends in one, followed by the name.
QString pathinfolder(const QString& folder, const QString& name);
// The MCI device for a song: "Sequencer" for ".mid" and ".rmi", "WaveAudio" for ".wav",
// "AVIVideo" for ".avi" (letter case aside); empty for any other name.
QString devicetypeof(const QString& path);
// The song's note file: the path less its last four characters, followed by ".nte".
QString notefileof(const QString& path);
// Whether another song of the same stem lies beside path (Song.wav beside Song.mid), whose
// note is the same file.
bool noteshared(const QString& path);

} // namespace cantivo
