/*
 * Collects the texts of a Soft Karaoke file by scanning bytes rather than parsing tracks.
 * softKaraokeMarker finds the starting point, karaokeHeader reads on from there and reports where
 * the words track begins, and karaokeWords continues from that position.
 */
#include "karaoke.h"

#include "textsearch.h"

namespace songtext {

namespace {

// Type byte 3, length byte 12 and the 12 characters of the name, so a longer name does not match.
constexpr std::string_view marker{"\x03\x0C"
                                  "Soft Karaoke"};
constexpr unsigned char textType = 1;

// Gives 0 past the end, so the scans can look ahead freely: 0 matches neither a text type nor a
// track name.
unsigned char byteAt(std::string_view data, std::size_t i) {
    return i < data.size() ? static_cast<unsigned char>(data[i]) : 0;
}

// The n bytes of a text event whose type byte is at i, as many as the data hold.
std::string_view textAt(std::string_view data, std::size_t i) {
    const std::size_t n = byteAt(data, i + 1);
    const std::size_t start = i + 2;
    if (start >= data.size())
        return {};
    return data.substr(start, n);
}

bool startsWith(std::string_view text, char c) {
    return !text.empty() && text.front() == c;
}

} // namespace

std::optional<std::size_t> softKaraokeMarker(std::string_view data) {
    const std::size_t at = data.substr(0, karaokeMarkerWindow).find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    return at;
}

KaraokeHeader karaokeHeader(std::string_view data, std::size_t markerAt) {
    KaraokeHeader header;
    // Past the marker and the delta time that follows it.
    for (std::size_t i = markerAt + marker.size() + 1; i < data.size(); ++i) {
        if (byteAt(data, i) == textType) {
            std::string_view text = textAt(data, i);
            // A 5-byte text at i = 100 fills 102 to 106. This moves i to the delta byte at 107 and
            // the loop steps over it; a delta of 1 would otherwise pass for a text type.
            i += byteAt(data, i + 1) + 2;
            if (startsWith(text, '@'))
                text.remove_prefix(text.size() < 2 ? text.size() : 2);
            header.lines.append(text).append(lineBreak);
        } else if (byteAt(data, i) == 3 && byteAt(data, i + 1) == 5 && byteAt(data, i + 2) == 'W') {
            // A five-byte name starting with W is enough; the other letters are not compared.
            header.words = i;
            break;
        }
    }
    return header;
}

std::string karaokeWords(std::string_view data, std::size_t wordsAt,
                         const std::function<bool()>& keepGoing) {
    std::string words;
    int texts = 0;
    for (std::size_t j = wordsAt + 10; j < data.size(); ++j) {
        if (byteAt(data, j) == textType) {
            std::string_view raw = textAt(data, j);
            // One more than in karaokeHeader: past a one-byte delta, j rests on the next event's
            // byte 255 and the loop steps to its type.
            j += byteAt(data, j + 1) + 3;
            std::string text;
            if (startsWith(raw, '@')) {
                raw.remove_prefix(raw.size() < 2 ? raw.size() : 2);
                text.append(raw).append(lineBreak);
            } else {
                text.assign(raw);
            }
            if (startsWith(text, '\\') || startsWith(text, '/'))
                text.replace(0, 1, lineBreak);
            words.append(text);
            if (++texts % wordsPerYield == 0 && !keepGoing())
                break;
        }
        // A cut-off text can carry j past the end, where substr would throw, hence the clamp.
        if (data.substr(j < data.size() ? j : data.size(), 4) == "MTrk")
            break;
    }
    return words;
}

} // namespace songtext
