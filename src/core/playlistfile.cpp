#include "playlistfile.h"

#include "playlistentry.h"
#include "songfiles.h"

#include "platform/convert/filenames.h"
#include "platform/forms/listbox.h"

namespace cantivo {

namespace {

// Longer than any entry can be: a folder of the longest path the system takes, a name and
// the "|".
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

enum class Line { Read, End, TooLong };

// The next line without its end. No more than a little over MaxLineBytes is ever read: a
// longer line is reported as too long. End: the end of the file, or a read error.
Line nextLine(QFile& file, QByteArray& line) {
    line = file.readLine(MaxLineBytes + 3);
    if (line.isEmpty())
        return Line::End;
    if (!line.endsWith('\n') && !file.atEnd())
        return Line::TooLong;
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return Line::Read;
}

QString songOf(const QString& entry) {
    const qsizetype bar = entry.indexOf(u'|');
    return pathinfolder(entry.mid(bar + 1), entry.left(bar));
}

// An entry as a line holds it: the file name's and the folder's own bytes. Files written
// before names were kept as bytes hold each byte that is not UTF-8 as the UTF-8 of the
// character that stands for it in a name; such a line is read that way when only that
// reading names a file.
QString entryOf(const QByteArray& line) {
    const QString bytes = convert::nameFromBytes(line);
    const QString older = QString::fromUtf8(line);
    if (older.toUtf8() != line || convert::nameToBytes(older) == line || !isentry(older))
        return bytes;
    return !fs::exists(songOf(bytes)) && fs::exists(songOf(older)) ? older : bytes;
}

} // namespace

QByteArray playlistcontents(const QStringList& entries) {
    QByteArray out = PlaylistHeader.toUtf8() + "\r\n";
    for (const QString& entry : entries) {
        if (isentry(entry))
            out += convert::nameToBytes(entry) + "\r\n";
    }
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
    switch (nextLine(file, line)) {
    case Line::End:
        return read;
    case Line::TooLong:
        read.outcome = Outcome::InvalidHeader;
        return read;
    case Line::Read:
        if (headerField(QString::fromUtf8(line)) != PlaylistHeader) {
            read.outcome = Outcome::InvalidHeader;
            return read;
        }
        break;
    }
    // From here on a failure keeps the entries read before it.
    read.outcome = Outcome::PartlyLoaded;
    for (;;) {
        const Line got = nextLine(file, line);
        if (got == Line::TooLong)
            return read;
        if (got == Line::End)
            break;
        const QString entry = entryOf(line);
        if (!isentry(entry))
            return read;
        if (read.entries.size() == forms::ListBox::MaxRows)
            return read;
        read.entries << entry;
    }
    if (file.error() == QFileDevice::NoError)
        read.outcome = Outcome::Loaded;
    return read;
}

} // namespace cantivo
