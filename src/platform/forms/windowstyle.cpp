/*
 * Keeps the extended style as a dynamic property on the widget and turns its application-window
 * bit into the taskbar state.
 */
#include "windowstyle.h"

#include "windowmanager.h"

#include <QWidget>

namespace forms {

namespace {
constexpr const char* StyleProperty = "cantivoExStyle";
}

std::optional<bool> skipsTaskbar(const QWidget& window) {
    const QVariant style = window.property(StyleProperty);
    // Never set differs from set to 0: the first gives no answer, the second gives true. 0x40000
    // gives false.
    if (!style.isValid())
        return std::nullopt;
    return !(style.toInt() & WS_EX_APPWINDOW);
}

std::int32_t GetWindowLongA(QWidget* window, int index) {
    if (!window || index != GWL_EXSTYLE)
        return 0;
    // An unset property reads as 0.
    return window->property(StyleProperty).toInt();
}

std::int32_t SetWindowLongA(QWidget* window, int index, std::int32_t value) {
    if (!window || index != GWL_EXSTYLE)
        return 0;
    // Read before the property is overwritten, since the caller gets the previous style back.
    const std::int32_t old = GetWindowLongA(window, index);
    window->setProperty(StyleProperty, value);
    // The window keeps its type; only its taskbar entry changes.
    setSkipTaskbar(*window, !(value & WS_EX_APPWINDOW), window->isVisible());
    return old;
}

} // namespace forms
