#pragma once
// The notes window as the song start uses it.

namespace cantivo {

// Closes the notes window if it is open and shows it anew, not modal, for the current song.
void reopennoteswindow();
// Closes the notes window, which saves its note, when it is open.
void closenoteswindow();

} // namespace cantivo
