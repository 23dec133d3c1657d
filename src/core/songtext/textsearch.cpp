#include "textsearch.h"

#include <cstring>

namespace songtext {

namespace {

constexpr unsigned char metaByte = 255;
constexpr unsigned char cr = 13;
constexpr unsigned char lf = 10;

unsigned char at(std::string_view data, std::size_t i) {
    return static_cast<unsigned char>(data[i]);
}

// Applies the character rules to raw into out; false when the text is dropped.
bool keepText(int type, std::string_view raw, std::string& out, bool& lineFeed) {
    out.assign(raw);
    lineFeed = false;
    const bool lyric = type == lyricType;
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte <= 126)
            continue;
        if (byte == cr || byte == lf) {
            lineFeed = lineFeed || byte == lf;
            c = ' ';
            continue;
        }
        if (!lyric || byte < 32)
            return false;
        c = ' ';
    }
    return true;
}

} // namespace

MidiHeader midiHeader(std::string_view data) {
    MidiHeader header;
    const std::size_t m = data.find("MThd");
    if (m == std::string_view::npos || data.size() - m < 12)
        return header;
    header.found = true;
    header.format = 256 * at(data, m + 8) + at(data, m + 9);
    header.tracks = 256 * at(data, m + 10) + at(data, m + 11);
    return header;
}

void searchTexts(std::string_view data, const std::function<bool(const FoundText&)>& found,
                 const std::function<bool()>& keepGoing) {
    if (data.size() < 3)
        return;
    // The last position whose type and length bytes both lie in the data.
    const std::size_t last = data.size() - 3;
    const char* const begin = data.data();
    std::string text;
    int hits = 0;
    std::size_t p = 0;
    for (;;) {
        const void* hit = std::memchr(begin + p, metaByte, data.size() - p);
        if (!hit)
            return;
        p = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
        if (++hits == hitsPerYield) {
            hits = 0;
            if (!keepGoing())
                return;
        }
        if (p > last)
            return;
        const int type = at(data, p + 1);
        if (type >= 1 && type <= 15) {
            std::size_t length = at(data, p + 2);
            std::size_t start = p + 3;
            bool complete = true;
            if (length > 127) {
                if (p + 3 < data.size()) {
                    length = (length % 128) * 128 + at(data, p + 3) % 128;
                    start = p + 4;
                } else {
                    complete = false;
                }
            }
            if (complete) {
                const std::size_t available = start < data.size() ? data.size() - start : 0;
                const std::string_view raw = data.substr(start < data.size() ? start : data.size(),
                                                         length < available ? length : available);
                bool lineFeed = false;
                if (keepText(type, raw, text, lineFeed) && !found(FoundText{type, text, lineFeed}))
                    return;
            }
        }
        if (p + 1 > last)
            return;
        ++p;
    }
}

void appendText(std::string& out, const FoundText& t, LyricDash dash) {
    if (t.type != lyricType) {
        out.append(t.text).append(lineBreak);
        return;
    }
    out.append(t.text);
    const bool endsInBlank = !t.text.empty() && t.text.back() == ' ';
    if (!endsInBlank && (dash == LyricDash::Always || !t.lineFeed))
        out.push_back('-');
    if (t.lineFeed)
        out.append(lineBreak);
}

} // namespace songtext
