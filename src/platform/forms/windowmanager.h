#pragma once
// What the X11 window manager and the taskbar are told of a window, beyond what Qt tells them.
// Elsewhere (Wayland, the offscreen platform) these do nothing.

class QWidget;

namespace forms {

// The window's taskbar entry on or off: the _NET_WM_STATE_SKIP_TASKBAR state, in the window's
// own _NET_WM_STATE while it is unmapped, and through the window manager once it is mapped.
void setSkipTaskbar(QWidget& window, bool skip, bool mapped);
// The same for a window about to be mapped: the property now, and the window manager's state
// once the window shows (a window manager that was still dropping the state of the window's
// last unmapping would otherwise lose it).
void setSkipTaskbarOnMapping(QWidget& window, bool skip);

// A window mapped and unmapped again before the window manager has handled the last change
// can end up off the screen (the window manager takes the new mapping for the old window's).
// These wait, at most limitMs, until the window manager holds a window just mapped, or has let
// go of one just unmapped; at once without a window manager.
void waitUntilManaged(QWidget& window, int limitMs = 500);
void waitUntilWithdrawn(QWidget& window, int limitMs = 500);

// A window of fixed size with a title bar, and a close box only when it has one: the Motif
// decorations and functions, without a resize handle, minimise or maximise.
void setFixedDecorations(QWidget& window, bool closeBox);

} // namespace forms
