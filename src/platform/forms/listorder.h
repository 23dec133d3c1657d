#pragma once
// The order of a sorted list box: lower-cased text by character code, ties by the original
// text. A list of playlist entries ("name|folder") sorts by the name part, then the folder part.

#include <QString>

#include <vector>

namespace forms {

enum class SortKind { None, Text, PlaylistEntry };

bool rowLess(const QString& a, const QString& b, SortKind kind);

// Sorts rows into the order of a sorted list; the order of equal rows is kept.
void sortRows(std::vector<QString>& rows, SortKind kind);

} // namespace forms
