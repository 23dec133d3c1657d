#pragma once
// The tray window: a hidden object that owns the tray icon and its pop-up menu. Loading it
// adds the icon, unloading removes it. Left and right releases on the icon arrive as the
// mouse codes of IconClicks; two left releases within 300 ms restore the program's windows,
// one opens the menu after 300 ms, a right release opens it at once.

#include "iconclicks.h"

#include "core/trayicon.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"

#include <QObject>

#include <functional>

class QMenu;

namespace cantivo {

class TrayForm : public QObject {
public:
    TrayForm();
    ~TrayForm() override;

    bool Loaded() const { return icon_ != nullptr; }
    void Form_Load();
    void Form_QueryUnload();

    void Msghook1_Message(int32 lParam);
    void Timer1_Timer();
    void Timer2_Timer();
    // Brings back the main window, the window that was current and the active window.
    void restore();
    // Shows the pop-up menu at the mouse and returns when it has closed.
    void showpopup();

    // Menu commands.
    void mnuNext_Click();
    void mnuPause_Click();
    void mnuStop_Click();
    void mnuSong_Click(int16 index);
    void VolUp_Click();
    void VolDown_Click();
    void mnuActivate_Click();
    void mnuHide_Click();
    void mnuAbout_Click();
    void mnuQuit_Click();

    // The icon, and the menu with its items, while the window is loaded.
    QSystemTrayIcon* icon() const { return icon_; }
    QMenu* mnuBar() const { return mnuBar_; }
    TrayMenuItems items;
    QAction* VolUp = nullptr;
    QAction* VolDown = nullptr;
    QAction* mnuActivate = nullptr;
    QAction* mnuHide = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuQuit = nullptr;

    forms::Timer Timer1{1200};
    forms::Timer Timer2{300};
    // Left releases on the icon since the last menu or restore.
    int16 clickcount = 0;

    // Whether the desktop has a tray host now.
    bool (*trayAvailable)() = &QSystemTrayIcon::isSystemTrayAvailable;
    // Looks for the tray host going away while the window is loaded.
    forms::Timer hostWatch{500};

private:
    void buildMenu();
    // Runs a menu command now, or once the menu has closed while it is open.
    void runChosen(std::function<void()> command);
    void changeVolume(int step);
    // A main window hidden when the tray host goes away could not come back: it is shown.
    void watchTrayHost();

    IconClicks clicks_;
    bool hostSeen_ = false;
    QSystemTrayIcon* icon_ = nullptr;
    QMenu* mnuBar_ = nullptr;
    bool menuOpen_ = false;
    std::function<void()> chosen_;
};

// The one tray window of the run.
TrayForm& trayform();
// Makes loadtrayform and closetrayform (core/trayicon.h) work on this window.
void registertrayform();

} // namespace cantivo
