/*
 * Maps errno values to the runtime's messages; several codes share one text, and a code without a
 * case of its own, 0 included, gives "Device I/O error", so the result is never empty.
 */
#include "errors.h"

#include <cerrno>

namespace convert {

QString errorDescription(int e) {
    switch (e) {
    case ENOENT:
        return QStringLiteral("File not found");
    case ENOTDIR:
        return QStringLiteral("Path not found");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Permission denied");
    case EEXIST:
        return QStringLiteral("File already exists");
    case ENOSPC:
        return QStringLiteral("Disk full");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many files");
    case ENAMETOOLONG:
        return QStringLiteral("Bad file name or number");
    default:
        return QStringLiteral("Device I/O error");
    }
}

} // namespace convert
