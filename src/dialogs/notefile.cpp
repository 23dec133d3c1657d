/*
 * Turns a note's bytes into text and back, and carries along how they were stored. Reading limits
 * the size, finds the line end, drops one at the very end and decodes, and leaves the encoding and
 * line end in a NoteForm. Writing takes that form and runs the steps in reverse.
 */
#include "notefile.h"

#include "core/songtext/windows1252.h"

#include <QStringDecoder>

#include <string>

namespace cantivo {

namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

// The first CR or LF decides: "a\rb\r\n" gives CR, although a CR LF follows later.
QByteArray firstLineEnd(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return "\n";
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\r\n";
}

// The text of the bytes, and the encoding they are in.
QString decoded(QByteArray bytes, NoteForm::Encoding& encoding) {
    if (bytes.startsWith(ByteOrderMark)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // Storing into a QString makes the conversion run here. decode returns a lazy object, so
        // with auto hasError would be asked before anything was decoded.
        const QString text = utf8.decode(QByteArrayView(bytes).sliced(3));
        if (!utf8.hasError()) {
            encoding = NoteForm::Encoding::Utf8WithMark;
            return text;
        }
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError()) {
            encoding = NoteForm::Encoding::Utf8;
            return text;
        }
    }
    // A mark followed by invalid UTF-8 ends here too, and its three bytes are then decoded as
    // text.
    encoding = NoteForm::Encoding::Windows1252;
    return QString::fromStdString(songtext::windows1252ToUtf8(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

QByteArray encoded(const QString& text, NoteForm::Encoding encoding) {
    if (encoding == NoteForm::Encoding::Windows1252) {
        std::string bytes;
        if (songtext::windows1252FromUtf16(
                std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size())),
                bytes))
            return QByteArray::fromStdString(bytes);
    }
    const QByteArray utf8 = text.toUtf8();
    return encoding == NoteForm::Encoding::Utf8WithMark ? ByteOrderMark + utf8 : utf8;
}

} // namespace

NoteText readnote(const QString& path) {
    NoteText note;
    fs::InputFile input;
    if (!input.open(path).ok)
        return note;
    // One byte more than the limit tells a longer file from one of exactly 4194304 bytes.
    QByteArray bytes = input.file().read(MaxNoteBytes + 1);
    if (input.file().error() != QFileDevice::NoError)
        return note;
    note.cut = bytes.size() > MaxNoteBytes;
    bytes.truncate(MaxNoteBytes);
    note.form.lineEnd = firstLineEnd(bytes);
    // With LF as line end, "a\n\n" becomes "a\n". A cut note stops before the file's end, so it
    // has no final line end to drop.
    if (!note.cut && bytes.endsWith(note.form.lineEnd))
        bytes.chop(note.form.lineEnd.size());
    note.text = decoded(bytes, note.form.encoding);
    if (note.form.lineEnd != "\n")
        note.text.replace(QString::fromLatin1(note.form.lineEnd), QStringLiteral("\n"));
    return note;
}

fs::Result writenote(const QString& path, const QString& text, const NoteForm& form) {
    QString lines = text;
    const QString lineEnd = QString::fromLatin1(form.lineEnd);
    if (lineEnd != u"\n")
        lines.replace(u'\n', lineEnd);
    // The last line end is added after the replacement, or its LF would be replaced as well: with
    // CR LF, "a\nb" is stored as "a\r\nb\r\n".
    return fs::writeFile(path, encoded(lines + lineEnd, form.encoding));
}

} // namespace cantivo
