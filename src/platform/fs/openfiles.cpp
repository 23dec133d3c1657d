// The files the program holds open, so that renaming, moving or deleting one of them fails
// with "File already open".
#include "native.h"

#include <map>
#include <mutex>
#include <utility>

namespace fs::detail {

namespace {

using FileKey = std::pair<unsigned long long, unsigned long long>;

std::mutex& lock() {
    static std::mutex m;
    return m;
}

std::map<FileKey, int>& openFiles() {
    static std::map<FileKey, int> files;
    return files;
}

FileKey keyOf(const struct stat& st) {
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

} // namespace

bool heldOpen(const struct stat& st) {
    const std::lock_guard guard(lock());
    return openFiles().count(keyOf(st)) != 0;
}

void hold(const struct stat& st) {
    const std::lock_guard guard(lock());
    ++openFiles()[keyOf(st)];
}

void release(unsigned long long device, unsigned long long inode) {
    const std::lock_guard guard(lock());
    const auto it = openFiles().find({device, inode});
    if (it != openFiles().end() && --it->second == 0)
        openFiles().erase(it);
}

} // namespace fs::detail
