#pragma once
// A song's note file: free text, UTF-8 with CR LF line ends, the text followed by one line end.

#include "platform/fs/fs.h"

#include <QString>

namespace cantivo {

struct NoteText {
    // The text with "\n" line breaks, without the line end the writer adds.
    QString text;
    // The file held more than a note may: text holds its start only.
    bool cut = false;
};

// The longest note the notes window edits; a longer one is never written back.
inline constexpr qint64 MaxNoteBytes = 4 * 1024 * 1024;

// Reads a note; a missing or unreadable file gives no note. Text that is not UTF-8 is read as
// Latin-1.
NoteText readnote(const QString& path);
// Writes the text followed by one line end, beside the old file and renamed over it.
fs::Result writenote(const QString& path, const QString& text);

} // namespace cantivo
