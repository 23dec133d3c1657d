#pragma once
// Choosing, saving and loading playlist files through the common file dialog, with the
// messages the user sees.

#include <QStringList>

#include <functional>

namespace forms {
class CommonDialog;
}

namespace cantivo {

// Asks for a file and saves the entries to it: after the question "File Exists - Overwrite
// it?" when it exists, written beside and renamed over the old file, then "Playlist Saved
// Successfully!" or "Error Saving Playlist". A cancelled dialog, an empty name and a No
// change nothing.
void saveplaylist(forms::CommonDialog& dialog, const QStringList& entries);

// What an Open put into the lists.
enum class PlaylistOpened {
    // Nothing: the dialog was cancelled, or a message said why nothing was read ("Please
    // Provide a Filename to Load.", "Invalid Playlist", "Error Loading Playlist").
    Nothing,
    // The whole playlist.
    Whole,
    // The entries read before a failure, followed by "Error Loading Playlist".
    Part,
};

// Asks for a file and reads its playlist: fill gets the entries read (before the message,
// when a failure cut the reading short) and puts them into the lists.
PlaylistOpened loadplaylist(forms::CommonDialog& dialog,
                            const std::function<void(const QStringList&)>& fill);

} // namespace cantivo
