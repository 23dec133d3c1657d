#pragma once
// The extended window style of a window, as GetWindowLongA and SetWindowLongA kept it. The
// application-window bit switches the window's own taskbar entry on. On X11 that is the
// _NET_WM_STATE_SKIP_TASKBAR state, which takes effect when the window is next mapped; Wayland
// has no such switch and there the window always has its entry.

#include <cstdint>

class QWidget;

namespace forms {

inline constexpr int GWL_EXSTYLE = -20;
inline constexpr std::int32_t WS_EX_APPWINDOW = 0x40000;

std::int32_t GetWindowLongA(QWidget* window, int index);
std::int32_t SetWindowLongA(QWidget* window, int index, std::int32_t value);

} // namespace forms
