#pragma once
// The notes that the notes benchmarks open: made of a repeated piece, written as the note file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace bench {

inline QByteArray repeated(const QByteArray& piece, qsizetype size) {
    QByteArray out;
    out.reserve(size + piece.size());
    while (out.size() < size)
        out += piece;
    out.truncate(size);
    return out;
}

inline bool writeNote(const QString& path, const QByteArray& note) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(note) == note.size();
}

} // namespace bench
