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

} // namespace profile
