#pragma once
// Profile files: "[section]" lines, each followed by "key=value" lines. Section and key names
// are compared without regard to case and to blanks around them; a value loses the blanks
// around it and one pair of matching quotes. Lines beginning with ";" are comments.
// The first matching key wins.

#include <QString>

namespace profile {

// The value of `key` in `section` of `file`, or `defaultValue` when the file, the section or
// the key is missing or the file cannot be read.
QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue);

// Sets `key` in `section` of `file` to `value`, creating the file, the section or the key when
// missing; every other line stays as it was. A name or value holding a line break, a key
// holding "=" and a section holding "]" are refused, as is a file too large to read whole.
// The file is written beside and renamed over the old one. Returns false when nothing was
// written.
bool writeString(const QString& file, const QString& section, const QString& key,
                 const QString& value);

} // namespace profile
