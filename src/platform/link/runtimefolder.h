#pragma once
// The folder that holds the files of the link between two copies: the user's runtime folder
// ($XDG_RUNTIME_DIR) when it is a folder of the user's own that nobody else may enter;
// otherwise such a folder of the program's own, made when first needed.

#include <QString>

namespace platform {

// Whether path is a folder (not a link) owned by this user with mode 0700.
bool isPrivateFolder(const QString& path);
// The folder, or empty when no private folder can be had.
QString runtimeFolder();

} // namespace platform
