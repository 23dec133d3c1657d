/*
 * Looks up and changes single values in section and key text files. The reader and the writer both
 * load the file with readFileStart and classify each line with parse, so they agree on what counts
 * as a section or a key. The reader works on decoded lines, while the writer keeps the raw bytes,
 * swaps or inserts one line and writes the joined result back. Nothing is cached between calls, so
 * each call reads the file afresh.
 */
#include "profile.h"

#include "platform/fs/fs.h"
#include "textfile.h"

#include <QByteArrayList>
#include <QFileInfo>

namespace profile {

namespace {

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;
    QString value;
};

// The length check keeps a lone quote from counting as both ends of a pair. Only the outer pair
// goes, so "'a'" becomes 'a' with its single quotes kept.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Blank lines, comments and lines without "=" stay LineKind::Other. The first "=" splits the line,
// so Name = "a=b" gives the key Name and the value a=b.
ParsedLine parse(const QString& line) {
    const QString text = line.trimmed();
    ParsedLine parsed;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        parsed.kind = LineKind::Section;
        // For "[abc]" the bracket is at 4 and three characters are taken. Without a closing
        // bracket the length is -1, which makes mid take the rest of the line, so "[abc" also
        // names abc.
        parsed.name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return parsed;
    }
    if (text.startsWith(u';'))
        return parsed;
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = text.left(equals).trimmed();
    parsed.value = unquoted(text.mid(equals + 1).trimmed());
    return parsed;
}

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool holdsLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// Whether "key=value" would read back as this key.
bool usableKey(const QString& key) {
    // The trial parse turns away a key that starts with "[" or ";", which would come back as a
    // section or a comment.
    return !holdsLineBreak(key) && !key.contains(u'=') && !key.trimmed().isEmpty() &&
           parse(key + u'=').kind == LineKind::Key;
}

// The file's lines, each with its own line end, so that they can be written back unchanged.
QByteArrayList rawLines(const QByteArray& bytes) {
    QByteArrayList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, next - start);
        start = next;
    }
    return lines;
}

QString withoutLineEnd(const QByteArray& raw) {
    QByteArray text = raw;
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    return QString::fromUtf8(text);
}

const QByteArray NewLine = "\r\n";

// An unended last line yields an empty end, so replacing it adds no line break to the file.
QByteArray lineEndOf(const QByteArray& raw) {
    if (raw.endsWith("\r\n"))
        return NewLine;
    return raw.endsWith('\n') ? QByteArray("\n") : QByteArray();
}

// Inserts `line` before index `at`, ending the line before it first when it has no line end
// (the last line of a file).
void insertLine(QByteArrayList& lines, qsizetype at, const QByteArray& line) {
    if (at > 0 && !lines[at - 1].endsWith('\n'))
        lines[at - 1] += NewLine;
    lines.insert(at, line);
}

} // namespace

QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue) {
    // The `whole` flag is not consulted here: in a file over the size limit, only keys in the part
    // that was read are found.
    const FileStart content = readFileStart(file);
    if (!content.ok)
        return defaultValue;
    bool inSection = false;
    for (const QString& line : textLines(content.bytes)) {
        const ParsedLine parsed = parse(line);
        // Each header decides anew, so a section that appears twice is searched in both places,
        // and keys above the first header never match.
        if (parsed.kind == LineKind::Section)
            inSection = sameName(parsed.name, section);
        else if (inSection && parsed.kind == LineKind::Key && sameName(parsed.name, key))
            return parsed.value;
    }
    return defaultValue;
}

bool writeString(const QString& file, const QString& section, const QString& key,
                 const QString& value) {
    if (holdsLineBreak(section) || section.contains(u']') || !usableKey(key) ||
        holdsLineBreak(value))
        return false;
    // A file that exists but cannot be read whole is left alone rather than replaced.
    const FileStart content = readFileStart(file);
    // A missing file passes this test with no bytes, and the steps below then build it from an
    // empty list of lines.
    if ((!content.ok && QFileInfo::exists(fs::resolve(file))) || !content.whole)
        return false;

    QByteArrayList lines = rawLines(content.bytes);
    const QByteArray keyLine = (key.trimmed() + u'=' + value).toUtf8();
    bool inSection = false;
    bool inFirstSection = false;
    qsizetype sectionEnd = -1; // after the last non-blank line of the first matching section
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = withoutLineEnd(lines[i]);
        const ParsedLine parsed = parse(line);
        if (parsed.kind == LineKind::Section) {
            inSection = sameName(parsed.name, section);
            inFirstSection = inSection && sectionEnd < 0;
            if (inFirstSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (parsed.kind == LineKind::Key && sameName(parsed.name, key)) {
            // The match is replaced where it stands, even in a later section of the same name, and
            // keeps its own line end.
            lines[i] = keyLine + lineEndOf(lines[i]);
            return fs::writeFile(file, lines.join()).ok;
        }
        // Blank lines do not move the mark. With "[a]", "x=1", "" and "[b]" it goes from 1 to 2
        // and stays there, so a new key lands before the blank line.
        if (inFirstSection && !line.trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (sectionEnd >= 0) {
        insertLine(lines, sectionEnd, keyLine + NewLine);
    } else {
        // insertLine first ends an unfinished last line. The header just added has its own line
        // end, so the key line can simply be appended.
        insertLine(lines, lines.size(), ('[' + section.trimmed() + ']').toUtf8() + NewLine);
        lines << keyLine + NewLine;
    }
    return fs::writeFile(file, lines.join()).ok;
}

} // namespace profile
