#include "native.h"

#include "platform/convert/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace fs {

namespace {

// Renames without ever replacing to; 0 or the error number.
int renameNoReplace(const QString& from, const QString& to) {
    const QByteArray a = detail::native(from);
    const QByteArray b = detail::native(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse by itself: the callers have made sure to is free.
    return std::rename(a.constData(), b.constData()) == 0 ? 0 : errno;
}

Result alreadyOpen() {
    return Result::failed(convert::FileAlreadyOpen);
}

// Copies the open source to the new file out; 0 or the error number.
int copyContents(int in, int out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            return 0;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += w;
        }
    }
}

} // namespace

Result renameFile(const QString& from, const QString& to) {
    const QString source = resolve(from);
    struct stat src;
    if (!detail::statOf(source, src, false))
        return detail::failure(errno, source);
    const QString target = detail::newPath(to);
    struct stat dst;
    if (detail::statOf(target, dst, false))
        return detail::failedWith(EEXIST);
    // The new name in another letter case: only the file itself may carry it.
    if (detail::statOf(resolve(target), dst, false) && !detail::sameFile(src, dst))
        return detail::failedWith(EEXIST);
    if (detail::heldOpen(src))
        return alreadyOpen();
    if (const int e = renameNoReplace(source, target))
        return detail::failure(e, target);
    return {};
}

Result removeFile(const QString& path) {
    const QString real = resolve(path);
    struct stat st;
    if (!detail::statOf(real, st, false))
        return detail::failure(errno, real);
    if (S_ISDIR(st.st_mode))
        return detail::failedWith(ENOENT);
    if (detail::heldOpen(st))
        return alreadyOpen();
    if (::unlink(detail::native(real).constData()) != 0)
        return detail::failure(errno, real);
    return {};
}

Result copyFile(const QString& from, const QString& to) {
    InputFile in;
    if (const Result opened = in.open(from); !opened.ok)
        return opened;
    struct stat src;
    if (::fstat(in.file().handle(), &src) != 0)
        return detail::failedWith(errno);
    const QString target = detail::newPath(to);
    struct stat dst;
    if (detail::statOf(resolve(target), dst, true))
        return detail::failedWith(detail::sameFile(src, dst) ? EACCES : EEXIST);
    const QByteArray out = detail::native(target);
    const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return detail::failure(errno, target);
    int error = copyContents(in.file().handle(), fd);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // The copy must be as long as the original is now.
    struct stat copied;
    if (error == 0 && (::fstat(in.file().handle(), &src) != 0 || ::fstat(fd, &copied) != 0 ||
                       copied.st_size != src.st_size))
        error = EIO;
    if (error == 0) {
        ::fchmod(fd, src.st_mode & 07777);
        const struct timespec times[2] = {src.st_atim, src.st_mtim};
        ::futimens(fd, times);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(out.constData());
        return detail::failure(error, target);
    }
    return {};
}

Result moveFile(const QString& from, const QString& to) {
    const QString source = resolve(from);
    struct stat src;
    if (!detail::statOf(source, src, false))
        return detail::failure(errno, source);
    const QString target = detail::newPath(to);
    struct stat dst;
    if (detail::statOf(resolve(target), dst, false))
        return detail::failedWith(detail::sameFile(src, dst) ? EACCES : EEXIST);
    // A link stands for the song it names; moved as it is, a relative one would name nothing
    // at its new place. The song is copied there instead, and the link removed.
    if (!S_ISLNK(src.st_mode)) {
        if (detail::heldOpen(src))
            return alreadyOpen();
        const int e = renameNoReplace(source, target);
        if (e == 0)
            return {};
        if (e != EXDEV)
            return detail::failure(e, target);
    }
    // Another file system or a link: copy, then delete the original once the copy is whole.
    if (const Result copied = copyFile(source, target); !copied.ok)
        return copied;
    if (::unlink(detail::native(source).constData()) != 0)
        return detail::failure(errno, source);
    return {};
}

} // namespace fs
