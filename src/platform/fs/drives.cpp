/*
 * Lists the mount points that can hold user files, and finds which of them a path lies on. The
 * mount table is split into fields, filtered by file system type and folder, and unescaped; the
 * root is put in front. The lookup works on any such list and falls back to the root.
 */
#include "native.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace fs {

namespace {

// File system types that hold no user files.
bool systemType(const QByteArray& type) {
    // Matched whole and by exact case, so another fuse type is not excluded by the ones named
    // here.
    static const QSet<QByteArray> types = {
        "proc",        "sysfs",       "devtmpfs",        "devpts",     "tmpfs",        "ramfs",
        "cgroup",      "cgroup2",     "securityfs",      "debugfs",    "tracefs",      "configfs",
        "pstore",      "bpf",         "mqueue",          "hugetlbfs",  "fusectl",      "autofs",
        "binfmt_misc", "efivarfs",    "rpc_pipefs",      "nsfs",       "selinuxfs",    "squashfs",
        "overlay",     "fuse.portal", "fuse.gvfsd-fuse", "fuse.lxcfs", "fuse.snapfuse"};
    return types.contains(type);
}

bool systemFolder(const QString& mountPoint) {
    for (const char* prefix : {"/proc", "/sys", "/dev"}) {
        const QString p = QString::fromLatin1(prefix);
        // The added slash keeps a folder such as /devices from matching /dev.
        if (mountPoint == p || mountPoint.startsWith(p + u'/'))
            return true;
    }
    return false;
}

// A mount table writes blanks, tabs, line ends and backslashes in names as octal escapes.
QString unescape(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs three characters after the backslash; a shorter tail is copied as it
        // stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            // The first digit is at most 3 because a byte ends at octal 377. "\040" gives 32, a
            // blank; "\400" would be 256 and stays as text.
            if (ok && code < 256 && field[i + 1] >= '0' && field[i + 1] <= '3') {
                out.append(static_cast<char>(code));
                // Skips the three digits; the loop's own step passes the backslash.
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    // Decoded once all bytes are together, so a character of several bytes is not split.
    return convert::nameFromBytes(out);
}

bool holds(const QString& drive, const QString& path) {
    return drive == u"/" || path == drive || path.startsWith(drive + u'/');
}

} // namespace

QStringList drivesInMountTable(const QByteArray& table) {
    QStringList found;
    for (const QByteArray& line : table.split('\n')) {
        // Splitting at blanks comes before unescaping, since a blank inside a name is still "\040"
        // here. Field 1 is the mount point, field 2 the type.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3 || systemType(fields[2]))
            continue;
        const QString mountPoint = unescape(fields[1]);
        // The root is left out here and added once after sorting, so it is present even if the
        // table does not name it.
        if (!mountPoint.startsWith(u'/') || mountPoint == u"/" || systemFolder(mountPoint) ||
            found.contains(mountPoint))
            continue;
        found.append(mountPoint);
    }
    std::sort(found.begin(), found.end());
    found.prepend(QStringLiteral("/"));
    return found;
}

QStringList drives() {
    QFile table(QStringLiteral("/proc/self/mounts"));
    // Without a readable table the root is the only drive.
    if (!table.open(QIODevice::ReadOnly))
        return {QStringLiteral("/")};
    return drivesInMountTable(table.read(4 * 1024 * 1024));
}

QString driveOf(const QString& path, const QStringList& drives) {
    const QString absolute = resolve(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    QString best = QStringLiteral("/");
    for (const QString& drive : drives) {
        // The longest match wins: with /mnt and /mnt/usb, the path /mnt/usb/a belongs to /mnt/usb,
        // whatever the order of the list.
        if (drive.size() > best.size() && holds(drive, absolute))
            best = drive;
    }
    return best;
}

} // namespace fs
