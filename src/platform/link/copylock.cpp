#include "copylock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

CopyLock::Outcome CopyLock::tryTake(const QString& path) {
    release();
    const QByteArray name = QFile::encodeName(path);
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
            fd_ = fd;
            path_ = path;
            return Outcome::Taken;
        }
        ::close(fd);
    }
    return Outcome::HeldByAnother;
}

void CopyLock::release() {
    if (fd_ < 0)
        return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
