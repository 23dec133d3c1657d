/*
 * Yields to the event loop, beeps, ends the program and measures screens in twips. The handlers
 * and end steps live in function-local statics, so they can be set even during static
 * initialisation. EndProgram runs the steps registered by then, and after them the end handler or
 * the exit.
 */
#include "runtime.h"

#include "twips.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace forms {

void DoEvents() {
    QCoreApplication::processEvents();
}

namespace {
std::function<void()>& beepHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void Beep() {
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void setBeepHandler(std::function<void()> handler) {
    beepHandler() = std::move(handler);
}

namespace {
std::vector<std::function<void()>>& endSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}
std::function<void()>& endHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void atProgramEnd(std::function<void()> step) {
    endSteps().push_back(std::move(step));
}

void setEndHandler(std::function<void()> handler) {
    endHandler() = std::move(handler);
}

void EndProgram() {
    // A copy, so that a step which registers another does not invalidate the iteration; the new
    // one is not run by this call.
    auto steps = endSteps();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        (*it)();
    if (endHandler())
        endHandler()();
    std::exit(0);
}

int Screen::Width() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->geometry().width()) : toTwips(1024);
}

int Screen::Height() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->geometry().height()) : toTwips(768);
}

bool Screen::TitleBarShows(int left, int top, int width, int height) {
    constexpr int TitleBarHeight = 30;
    const int outerWidth = std::max(1, toPixels(width));
    const QRect titleBar(toPixels(left), toPixels(top), outerWidth,
                         std::clamp(toPixels(height), 1, TitleBarHeight));
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* s) {
        const QRect shown = s->geometry().intersected(titleBar);
        // The bar's whole height and a third of its width must lie on one screen: of 300 pixels,
        // 100 will do (100 * 3 >= 300) but 99 will not. Parts on two screens are not added
        // together.
        return shown.height() == titleBar.height() && shown.width() * 3 >= outerWidth;
    });
}

namespace {
QRect pointerScreen() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}
} // namespace

int Screen::PointerScreenCentreX() {
    const QRect s = pointerScreen();
    // A screen beside the primary one can start at a non-zero x, so its origin is added to half
    // its width.
    return toTwips(s.x()) + toTwips(s.width()) / 2;
}

int Screen::PointerScreenCentreY() {
    const QRect s = pointerScreen();
    return toTwips(s.y()) + toTwips(s.height()) / 2;
}

} // namespace forms
