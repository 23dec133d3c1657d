#include "native.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fs {

Result InputFile::open(const QString& path) {
    close();
    const QString real = resolve(path);
    // A folder, FIFO or device is turned away before it is opened; the open itself does not
    // block either, should the name have been replaced meanwhile.
    struct stat st;
    if (!detail::statOf(real, st, true))
        return detail::failure(errno, real);
    if (!S_ISREG(st.st_mode))
        return detail::failedWith(ENOENT);
    const int fd =
        ::open(detail::native(real).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return detail::failure(errno, real);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return detail::failedWith(ENOENT);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return detail::failedWith(EIO);
    }
    detail::hold(st);
    held_ = true;
    device_ = static_cast<unsigned long long>(st.st_dev);
    inode_ = static_cast<unsigned long long>(st.st_ino);
    return {};
}

void InputFile::close() {
    file_.close();
    if (held_) {
        detail::release(device_, inode_);
        held_ = false;
    }
}

Result openForReading(const QString& path) {
    InputFile file;
    return file.open(path);
}

} // namespace fs
