// "Auto-Info": the song-text box of the large display shows the current song's path and size
// and, for a MIDI file, its number of tracks and the texts of its text meta events, or the
// header lines and words of a Soft Karaoke file.
#include "form1.h"

#include "core/songbytes.h"
#include "core/songnames.h"
#include "core/songtext/karaoke.h"
#include "core/songtext/textsearch.h"
#include "core/songtext/windows1252.h"
#include "platform/convert/filenames.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "state/sharedstate.h"

#include <QPointer>

#include <cstdint>

namespace cantivo {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Every scan takes a new number; only the scan holding the newest one may write, so a scan
// resumed after a yield in which another song's scan began writes nothing.
std::uint64_t newestScan = 0;

class Scan {
public:
    explicit Scan(forms::MultiLineTextBox* box) : box_(box), path_(state.songpath) {
        number_ = ++newestScan;
    }

    // Whether this scan may still write: it is the newest, its song is still the current one
    // and the box still exists.
    bool current() const {
        return box_ && number_ == newestScan && !state.songpath.isEmpty() &&
               state.songpath == path_;
    }
    // Yields to the event loop; whether the scan may go on.
    bool yield() {
        forms::DoEvents();
        return current();
    }
    void show(const QString& text) {
        if (current())
            box_->setText(text);
    }
    void append(const QString& text) {
        if (current())
            box_->setText(box_->Text() + text);
    }
    const QString& path() const { return path_; }

private:
    QPointer<forms::MultiLineTextBox> box_;
    QString path_;
    std::uint64_t number_ = 0;
};

QString pathLines(const QString& path) {
    return QStringLiteral("Path/Filename: ") + crlf + convert::shownName(path.toLower()) + crlf +
           crlf;
}

QString sizeLine(qint64 size) {
    return QStringLiteral("File Size: ") + QString::number(size) + QStringLiteral(" Bytes.");
}

QString fromBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString fromWindows1252(const std::string& bytes) {
    return QString::fromStdString(songtext::windows1252ToUtf8(bytes));
}

void showOtherMedium(Scan& scan) {
    const SongBytes file(scan.path());
    scan.show(pathLines(scan.path()) + QStringLiteral("File Size: ") +
              (file.ok() ? QString::number(file.size()) + QStringLiteral(" bytes.")
                         : QStringLiteral("unknown.")));
}

void plainScan(Scan& scan, SongBytes& file) {
    const songtext::MidiHeader header = songtext::midiHeader(file);
    // The count is a signed 16-bit number; one that reads negative counts as none.
    const int tracks = header.found && header.tracks < 0x8000 ? header.tracks : 0;
    std::string texts;
    songtext::searchTexts(
        file,
        [&](const songtext::FoundText& t) {
            songtext::appendText(texts, t, songtext::LyricDash::UnlessLineFeed);
            return true;
        },
        [&] { return scan.yield(); });
    QString out = pathLines(scan.path()) + sizeLine(file.size()) + crlf;
    out += tracks != 0
               ? QStringLiteral("Number of Tracks: ") + QString::number(tracks) + crlf + crlf
               : crlf;
    out += texts.empty() ? QStringLiteral("No text found in file.") : fromBytes(texts);
    scan.show(out);
}

// data: the first records of the file.
void karaokeScan(Scan& scan, const std::string& data, qint64 size, std::size_t marker) {
    scan.show(QStringLiteral("Soft Karaoke File - Scanning...") + crlf + crlf);
    if (!scan.yield())
        return;
    const songtext::KaraokeHeader header = songtext::karaokeHeader(data, marker);
    if (!header.words)
        return;
    scan.append(pathLines(scan.path()) + sizeLine(size) + crlf + crlf +
                fromWindows1252(header.lines) + crlf + QStringLiteral("Words:") + crlf + crlf);
    const std::string words =
        songtext::karaokeWords(data, *header.words, [&] { return scan.yield(); });
    scan.append(fromWindows1252(words));
}

} // namespace

void Form1::getsonginfo() {
    if (state.extended == 0 || state.songname.isEmpty() || state.songpath.isEmpty() ||
        File1->ListCount() == 0)
        return;
    Scan scan(Text1);
    if (!isMidiSong(scan.path())) {
        showOtherMedium(scan);
        return;
    }
    scan.show(QStringLiteral("Scanning File..."));
    SongBytes file(scan.path());
    if (!file.ok()) {
        scan.show(QString());
        return;
    }
    if (!scan.yield())
        return;
    // A Soft Karaoke scan reads no more than its first records.
    const std::string start(file.from(0).substr(0, songtext::karaokeReadBytes));
    if (const auto marker =
            songtext::softKaraokeMarker(std::string_view(start).substr(0, songtext::recordBytes)))
        karaokeScan(scan, start, file.size(), *marker);
    else if (scan.yield())
        plainScan(scan, file);
}

} // namespace cantivo
