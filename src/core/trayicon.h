#pragma once
// The tray icon and the tray menu as the rest of the program sees them.

#include <QString>

namespace cantivo {

// Loads the tray window, which puts the icon in the tray; nothing when it is loaded already.
void loadtrayform();
// Closes the tray window with its icon, when there is one.
void closetrayform();
// Whether the tray icon is in place (the tray window exists and the desktop has a tray).
bool trayIconShown();

// The tray menu's Next Song, Pause and Stop items (mnuNext, mnuPause, mnuStop). Nothing
// changes while the tray window does not exist.
enum class TrayItem { Next, Pause, Stop };
void settrayitemcaption(TrayItem item, const QString& caption);
void settrayitemenabled(TrayItem item, bool enabled);
// Empties and hides the five recent-song items and the separator below them.
void cleartrayrecentitems();

} // namespace cantivo
