#include "native.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fs {

namespace {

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

} // namespace

Result writeFile(const QString& path, const QByteArray& contents) {
    QString target = resolve(path);
    struct stat old;
    const bool existed = detail::statOf(target, old, true);
    // A link is kept: its target gets the new contents.
    if (existed && QFileInfo(target).isSymLink())
        target = QFileInfo(target).canonicalFilePath();
    const QString folder = detail::folderOf(target);
    const QString stem = (folder.isEmpty() ? QString() : folder + u'/') + u'.' +
                         detail::nameOf(target) + QStringLiteral(".new");
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(detail::native(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    0666);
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
