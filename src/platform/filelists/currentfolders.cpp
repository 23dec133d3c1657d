/*
 * Keeps one folder per drive in a table built on first use and seeded with the process's current
 * folder; rememberFolder overwrites the entry of the drive that holds the folder.
 */
#include "currentfolders.h"

#include "platform/fs/fs.h"

#include <QDir>
#include <QHash>

namespace forms {

namespace {

QHash<QString, QString>& folders() {
    static QHash<QString, QString> byDrive = [] {
        QHash<QString, QString> start;
        const QString startFolder = QDir::currentPath();
        start.insert(fs::driveOf(startFolder, fs::drives()), startFolder);
        return start;
    }();
    return byDrive;
}

} // namespace

QString currentFolderOf(const QString& drive) {
    // A drive without an entry gives its own mount point.
    return folders().value(drive, drive);
}

void rememberFolder(const QString& folder) {
    folders().insert(fs::driveOf(folder, fs::drives()), folder);
}

} // namespace forms
