/*
 * Reads folders entry by entry with readdir and sorts the entries into files, folders or neither.
 * Both list() and readFolder() run visitEntries(), which drops dot names, and turn to wanted()
 * where an entry's kind has to be settled. A read error throws away the names gathered so far, so
 * a caller is not left with half a listing. list() and identifyFolder() find the folder through
 * resolve(), while readFolder() opens the path as spelled.
 */
#include "native.h"

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>

namespace fs {

namespace {

enum class Wanted { Files, Folders };

// Answers from d_type where the file system fills it in, which saves a stat per entry. For files,
// links are followed: a link to a regular file counts, and a link to nothing fails the fstatat and
// is left out.
bool wanted(DIR* dir, const dirent* entry, Wanted kind) {
    unsigned char type = entry->d_type;
    if (kind == Wanted::Files) {
        // A link counts by what it points to.
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0)
                return false;
            return S_ISREG(st.st_mode);
        }
        return type == DT_REG;
    }
    if (type == DT_UNKNOWN) {
        struct stat st;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        return S_ISDIR(st.st_mode);
    }
    return type == DT_DIR;
}

// Visits each entry whose name does not begin with a dot (hidden names, "." and ".."); returns
// the error that ended the reading, or 0 at the folder's end.
template <typename Visit> int visitEntries(DIR* dir, Visit visit) {
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared in each round because visit may have left the value of a failed fstatat
        // there.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
            return errno;
        if (entry->d_name[0] != '.')
            visit(entry);
    }
}

Result list(const QString& folder, QStringList& names, Wanted kind) {
    names.clear();
    const QString real = resolve(folder);
    DIR* dir = ::opendir(detail::native(real).constData());
    if (!dir)
        return detail::failedWith(errno == ENOENT ? ENOTDIR : errno); // a missing folder
    const int readError = visitEntries(dir, [&](const dirent* entry) {
        if (wanted(dir, entry, kind))
            names.append(convert::nameFromBytes(entry->d_name));
    });
    ::closedir(dir);
    if (readError != 0) {
        names.clear();
        return detail::failure(readError, real);
    }
    return {};
}

} // namespace

Result identifyFolder(const QString& folder, FolderId& id) {
    struct stat st;
    if (!detail::statOf(resolve(folder), st, true))
        return detail::failedWith(ENOTDIR);
    if (!S_ISDIR(st.st_mode))
        return detail::failedWith(ENOTDIR);
    id = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
    return {};
}

Result readFolder(const QString& folder, FolderListing& listing) {
    listing.files.clear();
    listing.folders.clear();
    listing.folderIds.clear();
    DIR* dir = ::opendir(detail::native(folder).constData());
    if (!dir)
        return detail::failedWith(errno == ENOENT ? ENOTDIR : errno);
    const int readError = visitEntries(dir, [&](const dirent* entry) {
        const unsigned char type = entry->d_type;
        if (type == DT_REG) {
            listing.files.append(convert::nameFromBytes(entry->d_name));
            return;
        }
        if (type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN)
            return;
        // The stat is needed even when d_type already says folder, since the identity comes from
        // it. An entry that vanished after readdir is skipped without failing the listing.
        struct stat st;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (S_ISDIR(st.st_mode)) {
            // Both lists grow together, so folderIds[i] belongs to folders[i].
            listing.folders.append(convert::nameFromBytes(entry->d_name));
            listing.folderIds.push_back({static_cast<unsigned long long>(st.st_dev),
                                         static_cast<unsigned long long>(st.st_ino)});
        } else if (wanted(dir, entry, Wanted::Files)) {
            listing.files.append(convert::nameFromBytes(entry->d_name));
        }
    });
    ::closedir(dir);
    if (readError != 0) {
        listing = {};
        return detail::failure(readError, folder);
    }
    return {};
}

Result listFiles(const QString& folder, QStringList& names) {
    return list(folder, names, Wanted::Files);
}

Result listFolders(const QString& folder, QStringList& names) {
    return list(folder, names, Wanted::Folders);
}

} // namespace fs
