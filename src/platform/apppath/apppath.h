#pragma once
#include <QString>

namespace platform {

// The folder of the program, ending in "/": where the files it only reads sit (reset files,
// pictures, help, the shipped tips). CANTIVO_APP_DIR overrides it (tests set it). Also known
// before the application object is made, on the thread that will make it.
QString AppPath();
// The user's folder for the files the program writes ($XDG_CONFIG_HOME/cantivo/), ending in
// "/"; not created here.
QString ConfigPath();
// The user's folder for what the program keeps between runs that is not a setting
// ($XDG_STATE_HOME/cantivo/, ~/.local/state/cantivo/ without an absolute $XDG_STATE_HOME),
// ending in "/"; not created here.
QString StatePath();

} // namespace platform
