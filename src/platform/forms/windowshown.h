#pragma once
// Showing a window is asynchronous on X11: the window system maps it some time after the call.

class QWidget;

namespace forms {

// Yields to the event loop until the visible window is on the screen (exposed), at most
// limitMs milliseconds; at once when it is already there or not visible at all. A focus or a
// raise asked for after this reaches the window after its showing, not before.
void WaitUntilShown(QWidget& window, int limitMs = 1000);

} // namespace forms
