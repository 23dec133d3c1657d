#pragma once
// Playlist files (".lst"): the header line "Cantivo Playlist", then one entry a line, every
// line ended by CR LF. Readers accept LF alone too.

#include "platform/fs/fs.h"

#include <QStringList>

namespace cantivo {

inline const QString PlaylistHeader = QStringLiteral("Cantivo Playlist");

// The text of a playlist file holding the entries in their order. Each entry is written as
// the bytes of its name and folder on disk.
QByteArray playlistcontents(const QStringList& entries);

struct PlaylistRead {
    enum class Outcome {
        Loaded,
        // Nothing was read: the file could not be opened or read, or it is empty.
        Failed,
        // After the header, a read error, a row without "|", a line too long to be an entry,
        // or more entries than a list can hold ended the reading.
        PartlyLoaded,
        // The first line is not the header.
        InvalidHeader,
    };
    Outcome outcome = Outcome::Failed;
    // The entries read: the whole playlist, or those before the failure. Entries that do not
    // name a song safely (see safeentry) are left out.
    QStringList entries;
};

PlaylistRead readplaylist(const QString& path);

} // namespace cantivo
