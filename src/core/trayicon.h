#pragma once
// Whether the tray icon is in place (the tray window exists and the desktop has a tray).

namespace cantivo {

bool trayIconShown();

} // namespace cantivo
