/*
 * Turns paths as spelled into paths as stored, and splits and joins them for the rest of the
 * layer. resolve() walks a path from the left and asks matchInFolder() for each component that
 * lstat does not find. newPath() resolves the folder alone, so a new name keeps its spelling.
 * failure() uses the folder part to choose between a missing file and a missing folder.
 */
#include "native.h"

#include <dirent.h>

#include <cerrno>

namespace fs {

namespace detail {

bool statOf(const QString& path, struct stat& st, bool followLinks) {
    const QByteArray bytes = native(path);
    return (followLinks ? ::stat(bytes.constData(), &st) : ::lstat(bytes.constData(), &st)) == 0;
}

QString folderOf(const QString& path) {
    QString p = path;
    // Trailing slashes go first, so "/a/b/" gives "/a" just as "/a/b" does; the size test keeps
    // "/" itself whole.
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    const qsizetype slash = p.lastIndexOf(u'/');
    // A bare name has no folder part; callers take the empty result as the current folder.
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : p.left(slash);
}

QString nameOf(const QString& path) {
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

namespace {

QString join(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool exists(const QString& path) {
    struct stat st;
    return statOf(path, st, false);
}

// The first entry of a folder, in the folder's order, whose name equals name without regard
// to letter case; empty when there is none.
QString matchInFolder(const QString& folder, const QString& name) {
    DIR* dir = ::opendir(native(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return {};
    QString found;
    while (const dirent* entry = ::readdir(dir)) {
        const QString candidate = convert::nameFromBytes(entry->d_name);
        if (candidate != u"." && candidate != u".." &&
            candidate.compare(name, Qt::CaseInsensitive) == 0) {
            found = candidate;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

QString newPath(const QString& path) {
    const QString folder = folderOf(path);
    if (folder.isEmpty())
        return nameOf(path);
    return join(resolve(folder), nameOf(path));
}

Result failure(int e, const QString& path) {
    if (e == ENOENT) {
        const QString folder = folderOf(path);
        if (!folder.isEmpty() && !isFolder(folder))
            return failedWith(ENOTDIR);
    }
    return failedWith(e);
}

} // namespace detail

// With "/music/SONG.MID" on disk, "/Music/song.mid" goes from "/" to "/music" and then to
// "/music/SONG.MID". Existence is tested with lstat, so a link that leads nowhere still counts as
// an exact match.
QString resolve(const QString& path) {
    if (path.isEmpty() || detail::exists(path))
        return path;
    QString done = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    bool matching = true;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        QString next = detail::join(done, part);
        // After the first component without a match nothing below it can exist, so the folders are
        // no longer searched.
        if (matching && part != u"." && part != u".." && !detail::exists(next)) {
            const QString match = detail::matchInFolder(done, part);
            if (match.isEmpty())
                matching = false; // the rest does not exist: keep it as spelled
            else
                next = detail::join(done, match);
        }
        done = next;
    }
    // The split drops the empty part after a final slash, so the slash is put back.
    if (path.endsWith(u'/') && !done.endsWith(u'/'))
        done += u'/';
    return done;
}

bool exists(const QString& path) {
    return detail::exists(resolve(path));
}

bool isFolder(const QString& path) {
    struct stat st;
    return detail::statOf(resolve(path), st, true) && S_ISDIR(st.st_mode);
}

} // namespace fs
