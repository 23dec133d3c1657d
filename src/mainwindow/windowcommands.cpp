// Help, Hide, Web Links, Quit and Tips.
#include "form1.h"

#include "core/help.h"
#include "core/quicktips.h"
#include "core/trayicon.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/commandbutton.h"
#include "state/sharedstate.h"

#include <QDesktopServices>
#include <QUrl>

namespace cantivo {

void Form1::wireWindowCommands() {
    Command10->Click = [this] { Command10_Click(); };
    Command11->Click = [this] { Command11_Click(); };
    Command12->Click = [this] { Command12_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command21->Click = [this] { Command21_Click(); };
}

void Form1::Command10_Click() {
    showhelp(0);
}

void Form1::Command11_Click() {
    // Without a tray icon a hidden window could not come back: it is minimized instead.
    if (state.showbar != 0 || !trayIconShown())
        setState(forms::WindowState::Minimized);
    else
        setVisible(false);
}

void Form1::Command12_Click() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(platform::AppPath() + "cantivo.htm"));
}

void Form1::Command2_Click() {
    Unload();
}

void Form1::Command21_Click() {
    showquicktips();
}

} // namespace cantivo
