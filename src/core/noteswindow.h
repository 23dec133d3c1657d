#pragma once
// The notes window as the song start, the main window and the shutdown use it. The notes
// window registers what these do as the program starts; until then they do nothing.

namespace cantivo {

// Closes the notes window if it is open and shows it anew, not modal, for the current song.
// When the open window cannot save its text, it stays open on its own song.
void reopennoteswindow();
// Closes the notes window if it is open; its closing saves its text.
void closenoteswindow();
// The same as the program ends: a text that cannot be written is kept in the user's state
// folder and said on standard error.
void closenoteswindowatexit();

void setNotesWindow(void (*reopen)(), void (*close)(), void (*closeAtExit)());

} // namespace cantivo
