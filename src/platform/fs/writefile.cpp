#include "native.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs {

namespace {

// The temporary files of a write carry the file's name between "." and ".new", then a random
// number of at most seven base-36 digits.
constexpr int MaxSuffix = 7;

QString temporaryPrefix(const QString& target) {
    return u'.' + detail::nameOf(target) + QStringLiteral(".new");
}

bool isTemporaryOf(const char* name, const QByteArray& stem) {
    const std::size_t length = std::strlen(name);
    const auto stemLength = static_cast<std::size_t>(stem.size());
    if (length <= stemLength || length > stemLength + MaxSuffix ||
        std::memcmp(name, stem.constData(), stemLength) != 0)
        return false;
    for (const char* c = name + stemLength; *c; ++c) {
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z')))
            return false;
    }
    return true;
}

// Removes what earlier writes of the same file left behind when the program was ended in the
// middle of one: the user's own regular files with a temporary name of that file.
void removeLeftovers(const QString& folder, const QString& target) {
    DIR* dir =
        ::opendir(detail::native(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return;
    const QByteArray stem = detail::native(temporaryPrefix(target));
    QByteArrayList leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st;
        if (isTemporaryOf(entry->d_name, stem) &&
            ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            leftovers << QByteArray(entry->d_name);
    }
    for (const QByteArray& name : leftovers)
        ::unlinkat(::dirfd(dir), name.constData(), 0);
    ::closedir(dir);
}

// 0 when the file found at target may be replaced: a regular file that the user may write.
// Anything else (a folder, a FIFO, a device, a file without write permission for the user)
// gives the error number of the refusal.
int mayReplace(const QString& target, const struct stat& found) {
    if (!S_ISREG(found.st_mode))
        return EACCES;
    // Opening it for writing asks the system itself, with the user's groups, capabilities,
    // access lists and the file system's own state; nothing is written through it.
    const int fd =
        ::open(detail::native(target).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat opened;
    const bool same =
        ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && detail::sameFile(opened, found);
    ::close(fd);
    return same ? 0 : EACCES;
}

// Writes all of data to fd; 0 or the error number.
int writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

// Whether the file system holding fd has room for size bytes in the file: the blocks are
// taken for it where the file system can, else its free space is asked. 0 or the error number.
int makeRoom(int fd, qint64 size, const struct stat& old) {
    if (size == 0)
        return 0;
    // Blocks taken for a file do not count against the largest file the process may make.
    struct rlimit largest;
    if (::getrlimit(RLIMIT_FSIZE, &largest) == 0 && largest.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > largest.rlim_cur)
        return EFBIG;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    struct statvfs space;
    if (::fstatvfs(fd, &space) != 0)
        return 0;
    const qint64 wanted = size > old.st_size ? size - old.st_size : 0;
    const auto free = static_cast<qint64>(space.f_bavail) * static_cast<qint64>(space.f_frsize);
    return free < wanted + static_cast<qint64>(space.f_frsize) ? ENOSPC : 0;
}

// Writes the contents over the file itself: for a file whose folder takes no new file, or
// one with other hard links, which a rename would part from the new contents. The room is
// made first, so that a full disk leaves the old file as it was.
Result writeInPlace(const QString& target, const struct stat& old, const QByteArray& contents) {
    const int fd =
        ::open(detail::native(target).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return detail::failure(errno, target);
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !detail::sameFile(opened, old)) {
        ::close(fd);
        return detail::failedWith(EACCES);
    }
    int error = makeRoom(fd, contents.size(), opened);
    if (error == 0)
        error = writeAll(fd, contents.constData(), contents.size());
    if (error == 0 && ::ftruncate(fd, contents.size()) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? Result{} : detail::failure(error, target);
}

} // namespace

Result writeFile(const QString& path, const QByteArray& contents) {
    QString target = resolve(path);
    struct stat named;
    struct stat old;
    const bool existed = detail::statOf(target, named, false);
    if (existed) {
        // A link is kept, and its target gets the new contents; a link that leads nowhere is
        // no regular file.
        if (!detail::statOf(target, old, true))
            return detail::failedWith(EACCES);
        if (S_ISLNK(named.st_mode))
            target = QFileInfo(target).canonicalFilePath();
        if (const int refused = mayReplace(target, old))
            return detail::failure(refused, target);
        if (old.st_nlink > 1)
            return writeInPlace(target, old, contents);
    }
    const QString folder = detail::folderOf(target);
    removeLeftovers(folder, target);
    const QString stem = (folder.isEmpty() ? QString() : folder + u'/') + temporaryPrefix(target);
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(detail::native(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    0666);
        if (fd < 0 && existed && (errno == EACCES || errno == EPERM))
            return writeInPlace(target, old, contents);
        if (fd < 0 && errno != EEXIST)
            return detail::failure(errno, target);
    }
    if (fd < 0)
        return detail::failedWith(EEXIST);
    int error = writeAll(fd, contents.constData(), contents.size());
    if (error == 0 && existed)
        ::fchmod(fd, old.st_mode & 07777);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 &&
        ::rename(detail::native(temporary).constData(), detail::native(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(detail::native(temporary).constData());
        return detail::failure(error, target);
    }
    return {};
}

} // namespace fs
