#pragma once
// The tray icon and the tray menu as the rest of the program sees them.

#include <QString>

namespace cantivo {

// Whether the tray icon is in place (the tray window exists and the desktop has a tray).
bool trayIconShown();

// The tray menu's Pause and Stop items (mnuPause, mnuStop). Nothing changes while the tray
// window does not exist.
enum class TrayItem { Pause, Stop };
void settrayitemcaption(TrayItem item, const QString& caption);
void settrayitemenabled(TrayItem item, bool enabled);

} // namespace cantivo
