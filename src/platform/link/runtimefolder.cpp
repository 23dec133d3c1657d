#include "runtimefolder.h"

#include "platform/apppath/apppath.h"
#include "platform/convert/filenames.h"

#include <QDir>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Makes each missing folder of path, each one only for this user, as the base folders of the
// desktop's rules are made.
void makeFolders(const QByteArray& path) {
    for (qsizetype slash = path.indexOf('/', 1); slash != -1; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0700);
    if (::mkdir(path.constData(), 0700) == 0)
        ::chmod(path.constData(), 0700);
}

} // namespace

bool isPrivateFolder(const QString& path) {
    struct stat st {};
    if (::lstat(convert::nameToBytes(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

bool socketPathFits(const QString& folder, qsizetype nameBytes) {
    const qsizetype length = convert::nameToBytes(folder).size() + 1 + nameBytes;
    return length < qsizetype(sizeof(sockaddr_un::sun_path));
}

QString runtimeFolder(qsizetype nameBytes) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime) &&
        socketPathFits(runtime, nameBytes))
        return runtime;
    const QString own = StatePath() + QStringLiteral("link");
    if (!QDir::isAbsolutePath(own) || !socketPathFits(own, nameBytes))
        return {};
    makeFolders(convert::nameToBytes(own));
    return isPrivateFolder(own) ? own : QString();
}

} // namespace platform
