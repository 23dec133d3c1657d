#pragma once
#include <QString>

namespace platform {

// The folder of the program, ending in "/": where the files it only reads sit (reset files,
// pictures, help, the shipped tips). CANTIVO_APP_DIR overrides it (tests set it).
QString AppPath();
// The user's folder for the files the program writes ($XDG_CONFIG_HOME/cantivo/), ending in
// "/"; not created here.
QString ConfigPath();

} // namespace platform
