#pragma once
// Playlist entries: a song's file name, one "|", and its folder ending in "/".

#include <QString>

namespace cantivo {

// The entry of the file name in folder ("/" added unless the folder ends in one).
QString makeentry(const QString& name, const QString& folder);
// The name of an entry: the text before its first "|" (the whole text when there is none).
QString entryname(const QString& entry);
// Whether the file name in folder can stand in an entry: the name not empty and without "|",
// which would move the split between name and folder, and neither of them holding a line feed
// or a carriage return, which would end the entry's line in a playlist file.
bool entryable(const QString& name, const QString& folder);
// Whether a line read from outside is an entry that names a song: it holds a "|", its name is
// not empty and holds no "/", no character of it is a control character, and its folder is
// absolute.
bool safeentry(const QString& line);

} // namespace cantivo
