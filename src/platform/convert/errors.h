#pragma once
// The runtime's error descriptions for failures of the file system.

#include <QString>

namespace convert {

// "File not found", "Path not found", "Permission denied", "File already exists",
// "Disk full", "Too many files", "Bad file name or number" (a name or path too long),
// "File already open" or "Device I/O error".
QString errorDescription(int errnoValue);

inline const QString FileAlreadyOpen = QStringLiteral("File already open");

} // namespace convert
