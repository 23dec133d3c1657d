#pragma once
// A note that could not be written where it belongs while the program ended: its text is
// kept in the user's state folder, so that it is not lost.

#include <QString>

namespace cantivo {

// Writes text as a note file of the state folder, named after the note ("Song.nte", or
// "Song (2).nte" and so on when that name is taken), and says on standard error why the note
// was not written (error) and where its text went.
void keepunsavednote(const QString& notepath, const QString& text, const QString& error);

} // namespace cantivo
