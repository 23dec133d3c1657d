#pragma once
// Choosing, saving and loading playlist files through the common file dialog, with the
// messages the user sees.

#include <QStringList>

namespace forms {
class CommonDialog;
}

namespace cantivo {

// Asks for a file and saves the entries to it: after the question "File Exists - Overwrite
// it?" when it exists, written beside and renamed over the old file, then "Playlist Saved
// Successfully!" or "Error Saving Playlist". A cancelled dialog, an empty name and a No
// change nothing.
void saveplaylist(forms::CommonDialog& dialog, const QStringList& entries);

// Asks for a file and reads the whole playlist from it. True with the entries when it was
// loaded; false when the dialog was cancelled or after the message that says what was wrong
// ("Please Provide a Filename to Load.", "Invalid Playlist", "Error Loading Playlist").
bool loadplaylist(forms::CommonDialog& dialog, QStringList& entries);

} // namespace cantivo
