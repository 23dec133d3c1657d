#include "runtime.h"

#include "twips.h"

#include <QApplication>
#include <QScreen>

namespace forms {

void DoEvents() { QCoreApplication::processEvents(); }

void Beep() { QApplication::beep(); }

int Screen::Width() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->geometry().width()) : toTwips(1024);
}

int Screen::Height() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->geometry().height()) : toTwips(768);
}

} // namespace forms
