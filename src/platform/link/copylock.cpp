#include "copylock.h"

#include "platform/convert/filenames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

CopyLock::Outcome CopyLock::tryTake(const QString& path) {
    release();
    const QByteArray name = convert::nameToBytes(path);
    // A copy that ends removes the file it locked; a lock won on such a removed file would
    // let a third copy lock the new file as well, so the lock counts only when the file
    // locked is still the one of that name.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return Outcome::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return Outcome::HeldByAnother;
        }
        struct stat locked {
        }, named{};
        if (::fstat(fd, &locked) == 0 && ::stat(name.constData(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            // What a copy that crashed wrote is not true any more.
            if (::ftruncate(fd, 0) != 0) {
                ::close(fd);
                return Outcome::Unavailable;
            }
            fd_ = fd;
            path_ = path;
            return Outcome::Taken;
        }
        ::close(fd);
    }
    return Outcome::HeldByAnother;
}

bool CopyLock::write(const QByteArray& text) {
    const QByteArray line = text + '\n';
    return fd_ >= 0 && ::pwrite(fd_, line.constData(), size_t(line.size()), 0) == line.size();
}

QByteArray CopyLock::written(const QString& path) {
    const int fd =
        ::open(convert::nameToBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    QByteArray text(4096, '\0');
    const ssize_t n = ::pread(fd, text.data(), size_t(text.size()), 0);
    ::close(fd);
    text.truncate(n > 0 ? n : 0);
    // Only a whole line counts: the holder may be writing it right now.
    if (!text.endsWith('\n'))
        return {};
    text.chop(1);
    return text;
}

void CopyLock::release() {
    if (fd_ < 0)
        return;
    ::unlink(convert::nameToBytes(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
