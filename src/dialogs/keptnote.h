#pragma once
// A note that could not be written where it belongs while the program ended: its text is
// kept elsewhere, so that it is not lost.

#include "notefile.h"

#include <QString>

namespace cantivo {

// Writes text as a note file of the user's state folder, named after the note ("Song.nte", or
// "Song (2).nte" and so on when that name is taken); where that folder takes no file, in a
// folder of its own in the temporary folder ($TMPDIR, else /tmp) that only the user may read;
// where that fails too, the text itself goes to standard error. Standard error says why the
// note was not written (error) and where its text went.
void keepunsavednote(const QString& notepath, const QString& text, const NoteForm& form,
                     const QString& error);

} // namespace cantivo
