#pragma once
// Song file names as the song lists show them.

#include <QString>

#include <cstddef>

namespace cantivo {

// The name form: with lowercase on, the first character in upper case and the rest in lower
// case (SONG.MID and sOnG.mid both become Song.mid); otherwise the name as stored.
QString nameform(const QString& name);
// The extension: the last four characters in lower case.
QString extensionOf(const QString& name);
// A MIDI song: ".mid" or ".rmi".
bool isMidiSong(const QString& name);
// A song the lists show: a MIDI song, or with allowwav on also ".wav" and ".avi".
bool isPlayable(const QString& name);
// The same on a file name's bytes as the folder holds them (UTF-8).
bool isPlayableName(const char* name, std::size_t length);

} // namespace cantivo
