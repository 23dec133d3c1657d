#pragma once
// The tray icon and the tray menu as the rest of the program sees them. The tray window
// registers its menu items while it is loaded; while it is not, nothing here changes anything.

#include <QString>

#include <array>

class QAction;

namespace cantivo {

// Loads the tray window, which puts the icon in the tray; nothing when it is loaded already.
void loadtrayform();
// Closes the tray window with its icon, when there is one.
void closetrayform();
// The tray window registers the two above as the program starts; until then they do nothing.
void setTrayForm(void (*load)(), void (*close)());

// The menu items of the tray window that other windows write.
struct TrayMenuItems {
    QAction* mnuNext = nullptr;
    QAction* mnuPause = nullptr;
    QAction* mnuStop = nullptr;
    std::array<QAction*, 6> mnuSong{}; // 1 to 5
    QAction* sep1 = nullptr;
};

// The items of the loaded tray window, or nullptr while there is none.
TrayMenuItems* traymenu();
// Whether the icon is to be seen: the tray window is loaded and the desktop has a tray.
bool trayIconShown();
// The tray window registers its items when it loads and nullptr when it unloads; iconShown
// tells whether its icon can be seen.
void setTrayMenu(TrayMenuItems* items, bool (*iconShown)());

// The tray menu's Next Song, Pause and Stop items (mnuNext, mnuPause, mnuStop).
enum class TrayItem { Next, Pause, Stop };
void settrayitemcaption(TrayItem item, const QString& caption);
void settrayitemenabled(TrayItem item, bool enabled);
// "Next Song", "Pause" and "Stop" disabled.
void disabletraysongitems();
// Empties and hides the five recent-song items and the separator below them.
void cleartrayrecentitems();

} // namespace cantivo
