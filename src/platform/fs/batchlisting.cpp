// A folder's file names read in large batches straight from the system, each name tested on
// its bytes before it becomes a text.
#include "native.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace fs {

namespace {

// Enough for some twenty thousand entries a call.
constexpr std::size_t batchBytes = 1 << 20;

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

bool regularFile(int folder, const LinuxDirent64* entry) {
    // A link counts by what it points to.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
        struct stat st;
        return ::fstatat(folder, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    return entry->d_type == DT_REG;
}

} // namespace

Result listFiles(const QString& folder, QStringList& names, NameFilter wanted) {
    names.clear();
    const QString real = resolve(folder);
    const int fd =
        ::open(detail::native(real).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return detail::failedWith(errno == ENOENT ? ENOTDIR : errno); // a missing folder
    const std::unique_ptr<char[]> batch(new char[batchBytes]);
    int readError = 0;
    for (;;) {
        const long got = ::syscall(SYS_getdents64, fd, batch.get(), batchBytes);
        if (got <= 0) {
            readError = got < 0 ? errno : 0;
            break;
        }
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(batch.get() + at);
            at += entry->d_reclen;
            // Hidden names, and "." and "..", begin with a dot.
            if (entry->d_name[0] == '.')
                continue;
            const std::size_t length = std::strlen(entry->d_name);
            if (wanted(entry->d_name, length) && regularFile(fd, entry))
                names.append(convert::nameFromBytes(
                    QByteArrayView(entry->d_name, static_cast<qsizetype>(length))));
        }
    }
    ::close(fd);
    if (readError != 0) {
        names.clear();
        return detail::failure(readError, real);
    }
    return {};
}

} // namespace fs
