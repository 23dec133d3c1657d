#pragma once
// Byte fixtures for the song-text scans: MIDI chunks and events spelled out byte by byte.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace testsupport {

// A text meta event at delta time 0 with a one-byte length.
inline QByteArray meta(int type, const QByteArray& text) {
    return QByteArray("\x00\xFF", 2) + char(type) + char(text.size()) + text;
}
inline QByteArray mthd(int format, int tracks) {
    return QByteArray("MThd\x00\x00\x00\x06", 8) + char(format >> 8) + char(format) +
           char(tracks >> 8) + char(tracks) + QByteArray("\x00\x60", 2);
}
inline QByteArray mtrk(const QByteArray& events) {
    const QByteArray body = events + QByteArray("\x00\xFF\x2F\x00", 4);
    const auto n = static_cast<unsigned>(body.size());
    return QByteArray("MTrk") + char(n >> 24) + char(n >> 16) + char(n >> 8) + char(n) + body;
}
// A file of one track holding the events.
inline QByteArray midi(const QByteArray& events) {
    return mthd(0, 1) + mtrk(events);
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// What a text box shows for text written with CR LF line breaks.
inline QString shown(const QString& text) {
    QString s = text;
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace testsupport
