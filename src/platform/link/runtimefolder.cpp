/*
 * Chooses the folder for the socket: the one named by XDG_RUNTIME_DIR, else a folder under the
 * state path, else none. Both must pass the same test of path, length, owner, mode and the way
 * there. Only the second is ever made, and it is tested after that, because it may have existed
 * before with another owner or mode.
 */
#include "runtimefolder.h"

#include "platform/apppath/apppath.h"
#include "platform/convert/filenames.h"

#include <QDir>

#include <cstdlib>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Makes each missing folder of path, each one only for this user, as the base folders of the
// desktop's rules are made.
void makeFolders(const QByteArray& path) {
    // For /a/b/c this makes /a and /a/b. Errors are ignored, since most often the folder just
    // exists.
    for (qsizetype slash = path.indexOf('/', 1); slash != -1; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0700);
    // The umask may have cut the mode, and isPrivateFolder wants exactly 0700; a folder that was
    // there already is left alone.
    if (::mkdir(path.constData(), 0700) == 0)
        ::chmod(path.constData(), 0700);
}

bool ownedByThisUserOrRoot(const struct stat& st) {
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

// Links followed on the way at most, as the system allows.
constexpr int MostLinks = 40;

// Checks the path from the top down: for /run/user/5 that is /run, /run/user and /run/user/5. The
// count in links is shared by the nested calls, which bounds the recursion.
bool onlyThisUserCanChange(const QByteArray& path, int& links) {
    if (!path.startsWith('/'))
        return false;
    for (qsizetype end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/')
            continue;
        const QByteArray way = end == 1 ? QByteArray("/") : path.left(end);
        // A doubled or trailing slash adds no new folder to check.
        if (way.endsWith('/') && way.size() > 1)
            continue;
        struct stat st {};
        if (::lstat(way.constData(), &st) != 0 || !ownedByThisUserOrRoot(st))
            return false;
        if (S_ISLNK(st.st_mode)) {
            // lstat looked at the link itself; where it leads is checked as a path of its own.
            char* target = ::realpath(way.constData(), nullptr);
            if (!target)
                return false;
            const QByteArray real(target);
            std::free(target);
            if (++links > MostLinks || !onlyThisUserCanChange(real, links))
                return false;
            continue;
        }
        if (!S_ISDIR(st.st_mode))
            return false;
        // In a sticky folder others may add entries but not replace this user's or root's.
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
            return false;
    }
    return true;
}

} // namespace

bool isPrivateFolder(const QString& path) {
    struct stat st {};
    if (::lstat(convert::nameToBytes(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

bool onlyThisUserCanChange(const QString& path) {
    int links = 0;
    return onlyThisUserCanChange(convert::nameToBytes(path), links);
}

bool socketPathFits(const QString& folder, qsizetype nameBytes) {
    const qsizetype length = convert::nameToBytes(folder).size() + 1 + nameBytes;
    // The 1 above is for the slash; staying strictly below the size leaves room for the closing
    // NUL.
    return length < qsizetype(sizeof(sockaddr_un::sun_path));
}

QString runtimeFolder(qsizetype nameBytes) {
    const auto usable = [nameBytes](const QString& folder) {
        return QDir::isAbsolutePath(folder) && socketPathFits(folder, nameBytes) &&
               isPrivateFolder(folder) && onlyThisUserCanChange(folder);
    };
    const QString runtime = convert::nameFromBytes(qgetenv("XDG_RUNTIME_DIR"));
    if (usable(runtime))
        return runtime;
    const QString own = StatePath() + QStringLiteral("link");
    if (!QDir::isAbsolutePath(own) || !socketPathFits(own, nameBytes))
        return {};
    makeFolders(convert::nameToBytes(own));
    return usable(own) ? own : QString();
}

} // namespace platform
