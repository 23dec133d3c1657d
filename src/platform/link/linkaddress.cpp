#include "linkaddress.h"

#include "platform/convert/filenames.h"

#include <cstddef>
#include <cstring>

namespace platform {

bool isFileAddress(const QString& socketPath) {
    return !socketPath.startsWith(u'@');
}

bool toLinkAddress(const QString& socketPath, LinkAddress& result) {
    result = {};
    result.address.sun_family = AF_UNIX;
    const bool file = isFileAddress(socketPath);
    const QByteArray name = convert::nameToBytes(file ? socketPath : socketPath.mid(1));
    // A file's path ends in a NUL; a name of the abstract namespace begins with one.
    if (name.isEmpty() || name.contains('\0') ||
        name.size() + 1 > qsizetype(sizeof result.address.sun_path))
        return false;
    std::memcpy(result.address.sun_path + (file ? 0 : 1), name.constData(), size_t(name.size()));
    result.size = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()) + 1);
    return true;
}

} // namespace platform
