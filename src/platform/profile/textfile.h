#pragma once
// Bounded reading of small text files.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace profile {

// A file is read up to this size, so that a huge or damaged file cannot exhaust memory.
inline constexpr qsizetype MaxReadSize = 1 << 20;

struct FileStart {
    // False when the file could not be opened or read: missing, a folder, a FIFO, a device.
    bool ok = true;
    // The file's bytes; for a file larger than the limit, its whole lines within it.
    QByteArray bytes;
    // False when the file goes on beyond `bytes`.
    bool whole = true;
};

// Reads the start of a regular file (after links), at most `limit` bytes, without ever
// blocking. Only what the file holds is allocated, so a small file reads quickly whatever the
// limit.
FileStart readFileStart(const QString& path, qsizetype limit = MaxReadSize);

// The lines of UTF-8 text: split at LF, a CR before the LF dropped, a last line without LF
// kept.
QStringList textLines(const QByteArray& bytes);

// How a reading of lines ended.
enum class LinesRead {
    Whole,
    // The file could not be opened or read: missing, a folder, a FIFO, a device, a read error.
    Failed,
    // The line handler asked to stop.
    Stopped,
};

// Reads a regular file (after links) line by line in one pass, a piece at a time, so that a
// file of any size is read with little memory and without ever blocking. A line ends at CR LF,
// CR or LF; a last line without an end counts too. Each line goes to `line` without its end,
// which returns false to stop the reading. A line longer than `lineLimit` bytes is passed over.
// `goOn`, when given, is asked before each piece too, so that a long line stops as well.
LinesRead readLines(const QString& path, qsizetype lineLimit,
                    const std::function<bool(QByteArrayView line)>& line,
                    const std::function<bool()>& goOn = {});

} // namespace profile
