#pragma once
// Small services of the forms runtime: yielding to the event loop, the beep, the screen.

#include <functional>

namespace forms {

// Lets timers, socket reads and clicks run, then returns.
void DoEvents();
// The system beep.
void Beep();
// Tests hear the beep through a handler of their own; an empty handler restores the system
// beep.
void setBeepHandler(std::function<void()> handler);

// Ends the program at once, whatever nested event loops are on the stack: runs the steps
// registered with atProgramEnd (closing the audio output, for example), newest first, then
// exits with status 0.
[[noreturn]] void EndProgram();
void atProgramEnd(std::function<void()> step);
// Tests replace the final exit with a handler of their own (which must not return normally,
// e.g. it throws); an empty handler restores the exit.
void setEndHandler(std::function<void()> handler);

// The primary screen's size in twips.
struct Screen {
    static int Width();
    static int Height();
    // Whether a window placed there, in twips (its outer size), can be reached: its title bar,
    // the top 30 pixels over at least a third of its width, lies on some screen.
    static bool TitleBarShows(int left, int top, int width, int height);
    // The centre of the screen that the pointer is on, in twips.
    static int PointerScreenCentreX();
    static int PointerScreenCentreY();
};

} // namespace forms
