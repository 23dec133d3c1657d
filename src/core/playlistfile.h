#pragma once
// Playlist files (".lst"): the header line "Cantivo Playlist", then one entry a line, every
// line ended by CR LF. Readers accept LF alone too.

#include "platform/fs/fs.h"

#include <QStringList>

namespace cantivo {

inline const QString PlaylistHeader = QStringLiteral("Cantivo Playlist");

// The text of a playlist file holding the entries in their order. Each entry is written as
// the bytes of its name and folder on disk; a text that is no entry a file can hold (see
// isentry) is left out, as the entry's maker leaves out such names.
QByteArray playlistcontents(const QStringList& entries);

struct PlaylistRead {
    enum class Outcome {
        Loaded,
        // Nothing was read: the file could not be opened or read, or it is empty.
        Failed,
        // After the header, a read error, a row that is no entry (see isentry: one without
        // "|", one holding a NUL or a lone CR), a line too long to be an entry, or more
        // entries than a list can hold ended the reading.
        PartlyLoaded,
        // The first line is not the header.
        InvalidHeader,
    };
    Outcome outcome = Outcome::Failed;
    // The entries read: the whole playlist, or those before the failure.
    QStringList entries;
};

PlaylistRead readplaylist(const QString& path);

} // namespace cantivo
