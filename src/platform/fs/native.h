#pragma once
// Helpers shared by the sources of the file layer.

#include "fs.h"

#include "platform/convert/errors.h"
#include "platform/convert/filenames.h"

#include <sys/stat.h>

namespace fs::detail {

// The bytes of a path for the system calls: a name's own bytes, also where they are not UTF-8.
inline QByteArray native(const QString& path) {
    return convert::nameToBytes(path);
}

// The failure for the error number e on path. A missing file whose folder is missing too is
// "Path not found".
Result failure(int e, const QString& path);
// The failure for the error number e, whatever the path.
inline Result failedWith(int e) {
    return Result::failed(convert::errorDescription(e));
}

// lstat or stat of a path; false when it does not exist.
bool statOf(const QString& path, struct stat& st, bool followLinks);
inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder part and the name part of a path ("/a/b" -> "/a", "b"; "/b" -> "/", "b").
QString folderOf(const QString& path);
QString nameOf(const QString& path);
// The path at which a new name is created: its folder as stored on disk, its name as spelled.
QString newPath(const QString& path);

// Files the program holds open through InputFile.
bool heldOpen(const struct stat& st);
void hold(const struct stat& st);
void release(unsigned long long device, unsigned long long inode);

} // namespace fs::detail
