#include "windowstyle.h"

#include <QWidget>

namespace forms {

namespace {
constexpr const char* StyleProperty = "cantivoExStyle";
}

std::int32_t GetWindowLongA(QWidget* window, int index) {
    if (!window || index != GWL_EXSTYLE)
        return 0;
    return window->property(StyleProperty).toInt();
}

std::int32_t SetWindowLongA(QWidget* window, int index, std::int32_t value) {
    if (!window || index != GWL_EXSTYLE)
        return 0;
    const std::int32_t old = GetWindowLongA(window, index);
    window->setProperty(StyleProperty, value);
    // Qt::Tool windows carry _NET_WM_STATE_SKIP_TASKBAR on X11; a plain window does not.
    const bool visible = window->isVisible();
    Qt::WindowFlags flags = window->windowFlags();
    flags &= ~Qt::WindowType_Mask;
    flags |= (value & WS_EX_APPWINDOW) ? Qt::Window : Qt::Tool;
    window->setWindowFlags(flags);
    if (visible)
        window->show();
    return old;
}

} // namespace forms
