#pragma once
// Messages of the rename, delete and move failures.

#include <QString>

namespace cantivo {

// lead, the platform's description and "."; a file the song-text scan holds open gets the
// advice to wait for it.
QString fileerror(const QString& lead, const QString& description);

} // namespace cantivo
