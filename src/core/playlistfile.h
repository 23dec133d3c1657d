#pragma once
// Playlist files (".lst"): the header line "Cantivo Playlist", then one entry a line, every
// line ended by CR LF. Readers accept LF alone too.

#include "platform/fs/fs.h"

#include <QStringList>

namespace cantivo {

inline const QString PlaylistHeader = QStringLiteral("Cantivo Playlist");

// The text of a playlist file holding the entries in their order.
QByteArray playlistcontents(const QStringList& entries);

struct PlaylistRead {
    enum class Outcome {
        Loaded,
        // The file could not be opened or read, it is empty, a row holds no "|", or it holds
        // more entries than a list can.
        Failed,
        // The first line is not the header.
        InvalidHeader,
    };
    Outcome outcome = Outcome::Failed;
    // The whole playlist, when it was loaded. Entries that do not name a song safely (see
    // safeentry) are left out, as are lines too long to be an entry.
    QStringList entries;
};

// Reads a whole playlist file; the caller's lists change only when it was loaded.
PlaylistRead readplaylist(const QString& path);

} // namespace cantivo
