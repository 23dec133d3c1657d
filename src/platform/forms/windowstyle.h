#pragma once
// The extended window style of a window, as GetWindowLongA and SetWindowLongA kept it. The
// application-window bit switches the window's own taskbar entry on. On X11 that is the
// _NET_WM_STATE_SKIP_TASKBAR state off; Wayland has no such switch and there the window always
// has its entry. The window's type stays as it was made.

#include <cstdint>
#include <optional>

class QWidget;

namespace forms {

inline constexpr int GWL_EXSTYLE = -20;
inline constexpr std::int32_t WS_EX_APPWINDOW = 0x40000;

std::int32_t GetWindowLongA(QWidget* window, int index);
std::int32_t SetWindowLongA(QWidget* window, int index, std::int32_t value);
// Whether the window's style takes its taskbar entry away; nothing when no style was set.
std::optional<bool> skipsTaskbar(const QWidget& window);

} // namespace forms
