#pragma once
// The font configuration loads on a worker thread while the program starts: the first text
// that a window lays out would otherwise wait for it, on the user-interface thread.

namespace forms {

// Starts loading it; any thread, before or after the application object is made. Qt then
// finds it loaded (a load that is still running when Qt asks only costs time twice).
void prepareFonts();

} // namespace forms
