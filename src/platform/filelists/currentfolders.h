#pragma once
// The current folder of each drive for the run: at first the start-up folder for the drive
// that holds it and the root for the others; then the last folder a folder list showed on it.

#include <QString>

namespace forms {

QString currentFolderOf(const QString& drive);
// Records folder as the current folder of the drive that holds it.
void rememberFolder(const QString& folder);

} // namespace forms
