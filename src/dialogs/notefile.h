#pragma once
// A song's note file: the user's own text, the text followed by one line end. A note is
// written back in the encoding and with the line ends it was read with, so that an edit
// changes only what was typed.

#include "platform/fs/fs.h"

#include <QByteArray>
#include <QString>

namespace cantivo {

// How a note's text is stored.
struct NoteForm {
    enum class Encoding {
        Utf8,
        // UTF-8 behind a byte order mark.
        Utf8WithMark,
        // Any note that is not valid UTF-8: 8-bit text, as other programs of the platform
        // store it.
        Windows1252,
    };
    Encoding encoding = Encoding::Utf8;
    // The first line end of the note: CR LF, LF or CR; CR LF for a note of one line.
    QByteArray lineEnd = "\r\n";
};

struct NoteText {
    // The text with "\n" line breaks, without the line end the writer adds.
    QString text;
    // The file held more than a note may: text holds its start only.
    bool cut = false;
    NoteForm form;
};

// The longest note the notes window edits; a longer one is never written back.
inline constexpr qint64 MaxNoteBytes = 4 * 1024 * 1024;

// Reads a note; a missing or unreadable file gives no note.
NoteText readnote(const QString& path);
// Writes the text followed by one line end, in the given form. A text that the form's
// encoding cannot hold is written as UTF-8.
fs::Result writenote(const QString& path, const QString& text, const NoteForm& form = {});

} // namespace cantivo
