/*
 * Turns a settings folder into the base name for the link's files, by resolving the folder to one
 * absolute spelling and hashing that. The system resolves as much of the path as exists and the
 * rest is worked out as text, so a folder that is still to be made has a name too.
 */
#include "linkname.h"

#include "platform/convert/filenames.h"

#include <QCryptographicHash>
#include <QList>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <unistd.h>

namespace platform {

namespace {

QByteArray workingFolder() {
    QByteArray folder(PATH_MAX, '\0');
    // ERANGE means the buffer is too small, so it doubles; any other failure falls back to the
    // root.
    while (::getcwd(folder.data(), size_t(folder.size())) == nullptr) {
        if (errno != ERANGE)
            return "/";
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qstrlen(folder.constData()));
    return folder;
}

QByteArray realPath(const QByteArray& path) {
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return {};
    QByteArray result(real);
    std::free(real);
    return result;
}

} // namespace

QByteArray resolvedPath(const QByteArray& path) {
    const QByteArray absolute = path.startsWith('/') ? path : workingFolder() + '/' + path;
    QList<QByteArray> parts;
    for (const QByteArray& part : absolute.split('/')) {
        if (!part.isEmpty())
            parts.append(part);
    }
    // The longest beginning of the path that exists, as the system resolves it.
    QByteArray resolved = "/";
    qsizetype existing = parts.size();
    // With only /home/u present, /home/u/new/../x fails until two parts are left; then new is
    // added, ".." takes it off and x gives /home/u/x.
    for (; existing > 0; --existing) {
        const QByteArray real = realPath('/' + parts.mid(0, existing).join('/'));
        if (!real.isEmpty()) {
            resolved = real;
            break;
        }
    }
    // The rest does not exist, so it holds no link.
    for (qsizetype i = existing; i < parts.size(); ++i) {
        if (parts[i] == ".")
            continue;
        if (parts[i] == "..") {
            // The minimum of 1 keeps the root's slash when ".." is applied to /a or to the root
            // itself.
            resolved.truncate(std::max<qsizetype>(1, resolved.lastIndexOf('/')));
            continue;
        }
        if (!resolved.endsWith('/'))
            resolved += '/';
        resolved += parts[i];
    }
    return resolved;
}

QString linkBaseName(const QString& settingsFolder) {
    const QByteArray folder = resolvedPath(convert::nameToBytes(settingsFolder));
    // Sixteen hex digits keep the name at 24 bytes however long the folder's path is.
    return QStringLiteral("cantivo-") +
           QString::fromLatin1(
               QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace platform
