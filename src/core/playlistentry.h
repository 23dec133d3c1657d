#pragma once
// Playlist entries: a song's file name, one "|", and its folder ending in "/".

#include <QString>

namespace cantivo {

// The entry of the file name in folder ("/" added unless the folder ends in one).
QString makeentry(const QString& name, const QString& folder);
// The name of an entry: the text before its first "|" (the whole text when there is none).
QString entryname(const QString& entry);
// The rule of what a playlist file can hold: a line of it ends at a line feed or a carriage
// return, and a NUL is no character of a name. Everything else (a tab, ESC, DEL, any other
// character) is held and read back.
bool fitsplaylistline(QStringView text);
// Whether the file name in folder can stand in an entry: the name not empty and without "|",
// which would move the split between name and folder, and both of them fitting a line.
bool entryable(const QString& name, const QString& folder);
// Whether a text is an entry that a playlist file can hold, as its writer and its readers
// take it: it holds a "|" and fits a line. The name and the folder are taken as they stand
// (a relative folder, a "/" in the name); where such an entry names no song, playing it says
// so.
bool isentry(QStringView text);

} // namespace cantivo
