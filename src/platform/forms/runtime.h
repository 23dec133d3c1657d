#pragma once
// Small services of the forms runtime: yielding to the event loop, the beep, the screen.

namespace forms {

// Lets timers, socket reads and clicks run, then returns.
void DoEvents();
// The system beep.
void Beep();

// The primary screen's size in twips.
struct Screen {
    static int Width();
    static int Height();
};

} // namespace forms
