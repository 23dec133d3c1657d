#pragma once
// The folder that holds the socket of the link between two copies: the user's runtime folder
// ($XDG_RUNTIME_DIR) when it is an absolute path to a folder of the user's own that nobody
// else may enter, that nobody else can change the way to, and in which the socket's path fits
// a local socket address; otherwise a folder of the program's own under the user's state
// folder, made when first needed and checked in the same way. Never a name in the shared
// /tmp. Without either, the socket takes a name in the abstract namespace.

#include <QString>

namespace platform {

// Whether path is a folder (not a link) owned by this user with mode 0700.
bool isPrivateFolder(const QString& path);
// Whether nobody but this user and root can change what the absolute path leads to: every
// folder on the way is theirs and writable by nobody else (or sticky, as /tmp is), and every
// link on the way is theirs and leads along such folders too.
bool onlyThisUserCanChange(const QString& path);
// Whether a file of nameBytes bytes in folder has a path that a local socket can bind.
bool socketPathFits(const QString& folder, qsizetype nameBytes);
// The folder for files whose longest name has nameBytes bytes, or empty when no such folder
// can be had.
QString runtimeFolder(qsizetype nameBytes);

} // namespace platform
