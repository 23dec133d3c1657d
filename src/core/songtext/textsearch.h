#pragma once
// A search of a file's bytes for the headers of text meta events (a byte 255, a type from 1 to
// 15, a length of one byte, or of two when the first is above 127), with the character rules
// that keep false hits out. It is not a MIDI parser: it looks at every byte 255 of the file.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace songtext {

// Files are read in records of this many bytes.
inline constexpr std::size_t recordBytes = 32000;
// The searches read a file a window of this many bytes at a time, so that the whole of a file
// of any size is searched in little memory.
inline constexpr std::size_t windowBytes = 1 << 20;

// The bytes of a file, one window at a time.
class ByteWindows {
public:
    virtual ~ByteWindows() = default;
    // The bytes from offset on: at least windowBytes of them, or all that are left when fewer
    // are (none at the end, or when the rest cannot be read). The view holds until the next
    // call.
    virtual std::string_view from(std::size_t offset) = 0;
};

// Bytes held in memory as windows.
class BytesInMemory final : public ByteWindows {
public:
    explicit BytesInMemory(std::string_view data) : data_(data) {}
    std::string_view from(std::size_t offset) override {
        return offset < data_.size() ? data_.substr(offset) : std::string_view();
    }

private:
    std::string_view data_;
};
// How many bytes 255 the search passes between two yields.
inline constexpr int hitsPerYield = 21;

inline constexpr const char* lineBreak = "\r\n";

// Type 5 is a lyric; every other type is plain text.
inline constexpr int lyricType = 5;

// The header of a MIDI file: the first "MThd" and the two 16-bit numbers after it.
struct MidiHeader {
    bool found = false;
    // 256 × high byte + low byte, unsigned.
    int format = 0;
    int tracks = 0;
};
// The first "MThd" of the data; found is false when there is none or its numbers are cut off.
MidiHeader midiHeader(ByteWindows& data);
MidiHeader midiHeader(std::string_view data);

// A text the search kept. Every byte of text is printable (32 to 126): CR and LF have become
// blanks, and in a lyric so has every byte above 126.
struct FoundText {
    int type = 0;
    std::string_view text;
    bool lineFeed = false;
};

// Calls found for every text meta event that passes the character rules, in file order, and
// keepGoing once every 21 bytes 255; the search stops when either returns false. A text
// whose length runs past the end of the data keeps the bytes there are; an event whose length
// bytes are missing is passed over.
void searchTexts(ByteWindows& data, const std::function<bool(const FoundText&)>& found,
                 const std::function<bool()>& keepGoing);
void searchTexts(std::string_view data, const std::function<bool(const FoundText&)>& found,
                 const std::function<bool()>& keepGoing);

// Where a lyric that does not end in a blank gets a "-": only when it holds no line feed (the
// song-text box), or always (the song information window).
enum class LyricDash { UnlessLineFeed, Always };

// Appends a found text as the song-text box and the song information window show it: a plain
// text followed by a line break; a lyric with its "-" and, when it held a line feed, a line
// break after it.
void appendText(std::string& out, const FoundText& text, LyricDash dash);

} // namespace songtext
