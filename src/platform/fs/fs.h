#pragma once
// Every open, listing, rename, delete and copy of the program goes through here.
//
// Letter case: a path whose exact spelling does not exist is matched component by component
// without regard to case, so that "Song.mid" finds the file stored as "SONG.MID". The exact
// spelling wins, then the first match in the folder's order. A new name (rename, move, copy)
// is created as spelled; when a file of that name exists in another case, the operation fails
// with "File already exists".
//
// Failures carry the runtime's error descriptions ("File not found", "Path not found",
// "Permission denied", "File already exists", "File already open", ...).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace fs {

// The outcome of a file operation: ok, or the description of what failed.
struct Result {
    bool ok = true;
    QString description;

    static Result failed(const QString& why) { return {false, why}; }
};

// The path as it is stored on disk: unchanged when its exact spelling exists; otherwise each
// missing component is matched without regard to case. Components that match nothing are
// kept as spelled.
QString resolve(const QString& path);

// Whether the path names a folder (after links).
bool isFolder(const QString& path);
// Whether anything of that name exists (a link counts, wherever it points).
bool exists(const QString& path);

// The "open for reading and close it again" test: succeeds only for a regular file (after
// links) that can be read. It never blocks: a folder, a FIFO or a device fails like a missing
// file.
Result openForReading(const QString& path);
inline bool canOpenForReading(const QString& path) {
    return openForReading(path).ok;
}

// A file held open for reading, with the same rules as openForReading. While it is open,
// renaming, moving or deleting it fails with "File already open".
class InputFile {
public:
    InputFile() = default;
    ~InputFile() { close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    Result open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    // The open file; read it through Qt's device interface.
    QFile& file() { return file_; }
    void close();

private:
    QFile file_;
    bool held_ = false;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

// Writes a whole file: the new contents go to a temporary file in the same folder that is
// then renamed over the old one, so a failed write leaves the old file whole. Where the folder
// takes no new file, or the file has other hard links (which a rename would leave with the old
// contents), the file itself is written instead, once the disk has room for the contents: a
// full disk leaves it as it was, a failure later in the write (a failing disk) may not. Only a
// regular file that the user may write is replaced, or a link to one (the link stays, its target
// gets the contents). Anything else is left as it is and the write fails: a file that the user may
// not write as the system says, and with "Permission denied" a folder, a FIFO, a device or a link
// to one of those or to nothing. Temporary files that earlier writes of the same file left behind,
// when the program was ended in the middle of one, are removed.
Result writeFile(const QString& path, const QByteArray& contents);

// The names of a folder's regular files (after links), without hidden ones (a leading "."),
// in the folder's order. On failure the list is empty.
Result listFiles(const QString& folder, QStringList& names);
// The same for the names whose bytes (UTF-8, without the terminating zero) `wanted` accepts;
// no other name is looked at further. The folder is read in large batches.
using NameFilter = bool (*)(const char* name, std::size_t length);
Result listFiles(const QString& folder, QStringList& names, NameFilter wanted);
// The names of a folder's subfolders (links to folders are left out, so that a walk never
// loops), without hidden ones, in the folder's order. On failure the list is empty.
Result listFolders(const QString& folder, QStringList& names);

// A folder as the system knows it: its file system and its number there.
struct FolderId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    friend bool operator==(const FolderId&, const FolderId&) = default;
};
// The folder's identity (after links); fails when it is no folder.
Result identifyFolder(const QString& folder, FolderId& id);

// One read of a folder for a walk, taken as spelled: its regular files (after links) and its
// subfolders with their identities (links to folders are left out), without hidden ones, in
// the folder's order.
struct FolderListing {
    QStringList files;
    QStringList folders;
    std::vector<FolderId> folderIds;
};
Result readFolder(const QString& folder, FolderListing& listing);

// Renames a file or folder. Never replaces an existing file ("File already exists"); a new
// name that differs from the old one only in letter case renames the file.
Result renameFile(const QString& from, const QString& to);
// Deletes a file; a folder is not a file ("File not found").
Result removeFile(const QString& path);
// Copies a file to a new file; never replaces one ("File already exists"); a copy onto the
// file itself fails with "Permission denied".
Result copyFile(const QString& from, const QString& to);
// Moves a file. A move onto the file itself fails with "Permission denied", onto another
// existing file with "File already exists". A move to another file system copies the file,
// checks the copy's size and then deletes the original; so does the move of a link, which
// leaves a copy of the song that the link names at the new place (the song itself stays).
Result moveFile(const QString& from, const QString& to);

// The drives: "/" first, then the mount points of the real file systems (no proc, sys,
// devtmpfs, tmpfs, cgroup and the like), from the system's mount table.
QStringList drives();
// The same from the text of a mount table (the format of /proc/self/mounts).
QStringList drivesInMountTable(const QByteArray& table);
// The drive that holds a path: the longest of the drives that holds it ("/" at least).
QString driveOf(const QString& path, const QStringList& drives);

} // namespace fs
