#pragma once
// The name of the link's files. Copies that share a settings folder share one name, however
// the folder is spelled (a link to it, ".", "..", a trailing "/", a path relative to the
// working folder); copies with settings of their own never meet.

#include <QByteArray>
#include <QString>

namespace platform {

// The path as the system finds it: absolute, with links, "." and ".." resolved. The part that
// does not exist yet is taken as written, with "." and ".." applied to it.
QByteArray resolvedPath(const QByteArray& path);
// "cantivo-" followed by a digest of the resolved settings folder.
QString linkBaseName(const QString& settingsFolder);

} // namespace platform
