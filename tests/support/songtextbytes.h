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

// A song of 20 MB whose texts lie far apart: a track name at its start, two lyrics of the
// longest length on either side of where the scans' first window of 1 MiB stops looking for
// events (the 16387 bytes that an event can reach before its end), the second one running
// past that window, and a lyric past 16 MiB.
inline constexpr int LongestText = 127 * 128 + 127;
inline QByteArray farApartTexts() {
    QByteArray bytes = midi(meta(3, "First"));
    const auto putAt = [&bytes](qsizetype at, const QByteArray& event) {
        bytes.resize(at, '\0');
        bytes += event;
    };
    const QByteArray longest = QByteArray("\xFF\x05\xFF\x7F", 4) + QByteArray(LongestText, 'w');
    const qsizetype firstWindowStops = (1 << 20) - longest.size();
    putAt(firstWindowStops - 1 - longest.size(), longest);
    putAt(firstWindowStops + 1, longest);
    putAt(17 << 20, meta(5, "Late"));
    bytes.resize(20'000'000, '\0');
    return bytes;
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
