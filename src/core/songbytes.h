#pragma once
// The bytes of a song file for the song-text scans: the file is opened, read up to a limit and
// closed again at once, so that no scan holds it open while it yields.

#include <QByteArray>
#include <QString>

namespace cantivo {

struct SongBytes {
    bool ok = false;
    // The file's whole length; bytes holds at most the limit of it.
    qint64 size = 0;
    QByteArray bytes;
};

SongBytes readsongbytes(const QString& path, qint64 limit);

} // namespace cantivo
