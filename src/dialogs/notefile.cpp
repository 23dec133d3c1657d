#include "notefile.h"

#include <QStringDecoder>

namespace cantivo {

namespace {

QString decoded(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

NoteText readnote(const QString& path) {
    NoteText note;
    fs::InputFile input;
    if (!input.open(path).ok)
        return note;
    QByteArray bytes = input.file().read(MaxNoteBytes + 1);
    if (input.file().error() != QFileDevice::NoError)
        return note;
    note.cut = bytes.size() > MaxNoteBytes;
    bytes.truncate(MaxNoteBytes);
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (!note.cut && bytes.endsWith('\n'))
        bytes.chop(1);
    note.text = decoded(bytes);
    note.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return note;
}

fs::Result writenote(const QString& path, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\n', QStringLiteral("\r\n"));
    return fs::writeFile(path, (lines + QStringLiteral("\r\n")).toUtf8());
}

} // namespace cantivo
