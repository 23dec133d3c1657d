#include "playlistfile.h"

#include "playlistentry.h"

#include "platform/forms/listbox.h"

namespace cantivo {

namespace {

// Longer than any path the system takes, with its name and the "|".
constexpr qint64 MaxLineBytes = 8192;

// The header as one delimited text field: leading blanks skipped; the field ends at a comma
// or at the end of the line; a field in double quotes is taken without them.
QString headerField(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ')
        ++i;
    if (i < line.size() && line[i] == u'"') {
        const qsizetype close = line.indexOf(u'"', i + 1);
        return close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
    }
    const qsizetype comma = line.indexOf(u',', i);
    return (comma < 0 ? line.mid(i) : line.mid(i, comma - i)).trimmed();
}

// One line without its end; false at the end of the file. A line longer than MaxLineBytes is
// read to its end and reported as too long.
bool nextLine(QFile& file, QByteArray& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    if (file.atEnd())
        return false;
    for (;;) {
        const QByteArray part = file.readLine(MaxLineBytes);
        if (part.isEmpty())
            break; // the end of the file, or a read error
        if (!tooLong)
            line += part;
        if (line.size() > MaxLineBytes + 2) {
            tooLong = true;
            line.clear();
        }
        if (part.endsWith('\n'))
            break;
    }
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

} // namespace

QByteArray playlistcontents(const QStringList& entries) {
    QByteArray out = PlaylistHeader.toUtf8() + "\r\n";
    for (const QString& entry : entries)
        out += entry.toUtf8() + "\r\n";
    return out;
}

PlaylistRead readplaylist(const QString& path) {
    using Outcome = PlaylistRead::Outcome;
    PlaylistRead read;
    fs::InputFile input;
    if (!input.open(path).ok)
        return read;
    QFile& file = input.file();
    QByteArray line;
    bool tooLong = false;
    if (!nextLine(file, line, tooLong))
        return read;
    if (tooLong || headerField(QString::fromUtf8(line)) != PlaylistHeader) {
        read.outcome = Outcome::InvalidHeader;
        return read;
    }
    QStringList entries;
    while (nextLine(file, line, tooLong)) {
        if (tooLong)
            continue;
        const QString entry = QString::fromUtf8(line);
        if (!entry.contains(u'|'))
            return read;
        if (!safeentry(entry))
            continue;
        if (entries.size() == forms::ListBox::MaxRows)
            return read;
        entries << entry;
    }
    if (file.error() != QFileDevice::NoError)
        return read;
    read.outcome = Outcome::Loaded;
    read.entries = std::move(entries);
    return read;
}

} // namespace cantivo
