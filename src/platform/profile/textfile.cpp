#include "textfile.h"

#include "platform/fs/fs.h"

#include <algorithm>

namespace profile {

FileStart readFileStart(const QString& path, qsizetype limit) {
    FileStart result;
    fs::InputFile input;
    if (!input.open(path).ok) {
        result.ok = false;
        return result;
    }
    // One byte more than the limit tells whether the file goes on; a file that grew since
    // its size was taken is read on up to that byte.
    QFile& file = input.file();
    const qint64 wanted = std::min<qint64>(file.size(), limit) + 1;
    result.bytes = file.read(wanted);
    if (result.bytes.size() == wanted && wanted <= limit)
        result.bytes += file.read(limit + 1 - wanted);
    if (file.error() != QFileDevice::NoError) {
        result.ok = false;
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > limit) {
        result.whole = false;
        result.bytes.truncate(result.bytes.lastIndexOf('\n', limit - 1) + 1);
    }
    return result;
}

QStringList textLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        else if (end > start && bytes[end - 1] == '\r')
            --end;
        lines << QString::fromUtf8(bytes.constData() + start, end - start);
        start = next;
    }
    return lines;
}

LinesRead readLines(const QString& path, qsizetype lineLimit,
                    const std::function<bool(QByteArrayView line)>& line,
                    const std::function<bool()>& goOn) {
    constexpr qint64 PieceSize = 1 << 20;
    fs::InputFile input;
    if (!input.open(path).ok)
        return LinesRead::Failed;
    QFile& file = input.file();
    QByteArray piece(PieceSize, Qt::Uninitialized);
    // The start of a line that goes on into the next piece; a line grown past the limit is
    // dropped, and the rest of it up to its end is skipped.
    QByteArray pending;
    bool overlong = false;
    // A piece that ended in CR: an LF at the start of the next one belongs to it.
    bool afterCr = false;
    for (;;) {
        if (goOn && !goOn())
            return LinesRead::Stopped;
        const qint64 got = file.read(piece.data(), PieceSize);
        if (got < 0)
            return LinesRead::Failed;
        if (got == 0)
            break;
        const QByteArrayView bytes(piece.constData(), got);
        qsizetype start = afterCr && bytes[0] == '\n' ? 1 : 0;
        afterCr = false;
        for (qsizetype i = start; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c != '\n' && c != '\r')
                continue;
            const QByteArrayView rest = bytes.sliced(start, i - start);
            if (!overlong && pending.size() + rest.size() <= lineLimit) {
                const bool more = pending.isEmpty() ? line(rest) : line(pending += rest);
                if (!more)
                    return LinesRead::Stopped;
            }
            pending.clear();
            overlong = false;
            if (c == '\r') {
                if (i + 1 == bytes.size())
                    afterCr = true;
                else if (bytes[i + 1] == '\n')
                    ++i;
            }
            start = i + 1;
        }
        const QByteArrayView rest = bytes.sliced(start);
        if (overlong || pending.size() + rest.size() > lineLimit) {
            overlong = true;
            pending.clear();
        } else {
            pending += rest;
        }
    }
    if (file.error() != QFileDevice::NoError)
        return LinesRead::Failed;
    if (!overlong && !pending.isEmpty() && !line(pending))
        return LinesRead::Stopped;
    return LinesRead::Whole;
}

} // namespace profile
