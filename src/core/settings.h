#pragma once
// The settings file cantivo.ini: read once during start-up, written whole at exit.

#include <QString>

#include <functional>

namespace cantivo {

// $XDG_CONFIG_HOME/cantivo/cantivo.ini; the folder is made when the file is written.
QString settingsFile();

// Reads the settings file into the shared state and a few controls of the main window (the
// volume lock, the folder lists, the mode labels, the preset tooltips). A missing or
// unreadable file leaves every default in force and shows "Random Playback". Lines may end in
// CR LF, CR or LF; bytes that are not UTF-8 read as a file name's do, so that the writer gives
// them back as they were. Gives false when a request to end the program came during the
// reading, which then stops with the settings read in part and the controls untouched.
bool readsettings();

// Writes the settings file, each text as the bytes it was read from (a folder's own bytes).
// The new file is written beside the old one and renamed over it,
// so a failed write leaves the old file whole; the failure is reported with a message box, or
// on standard error when the program ends at a request from outside.
void saveini();

// The folder list's folder (Dir1.Path), written as LastDir=. Provided by the main window.
inline std::function<QString()> folderListPath;
// Shows a folder in the drive and folder lists, as LastDir= asks: the drive that holds it,
// then the folder; each is skipped when it cannot be set. Provided by the main window;
// called with busy at 1.
inline std::function<void(const QString& folder)> openFolderList;

} // namespace cantivo
