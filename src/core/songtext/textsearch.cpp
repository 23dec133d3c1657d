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

MidiHeader midiHeader(ByteWindows& data) {
    // The header's numbers end 12 bytes after its "M".
    constexpr std::size_t headerBytes = 12;
    MidiHeader header;
    std::size_t base = 0;
    for (;;) {
        const std::string_view window = data.from(base);
        const bool last = window.size() < windowBytes;
        const std::size_t m = window.find("MThd");
        if (m == std::string_view::npos) {
            if (last)
                return header;
            // A "MThd" across the end of this window starts in its last three bytes.
            base += window.size() - 3;
            continue;
        }
        if (window.size() - m < headerBytes) {
            if (last)
                return header;
            base += m;
            continue;
        }
        header.found = true;
        header.format = 256 * at(window, m + 8) + at(window, m + 9);
        header.tracks = 256 * at(window, m + 10) + at(window, m + 11);
        return header;
    }
}

MidiHeader midiHeader(std::string_view data) {
    BytesInMemory bytes(data);
    return midiHeader(bytes);
}

void searchTexts(ByteWindows& data, const std::function<bool(const FoundText&)>& found,
                 const std::function<bool()>& keepGoing) {
    // How far a text event reaches past its byte 255: the type, up to two length bytes and
    // the longest text that two length bytes give.
    constexpr std::size_t reach = 4 + 127 * 128 + 127;
    static_assert(reach < windowBytes);
    std::string text;
    int hits = 0;
    std::size_t base = 0;
    std::string_view window = data.from(0);
    if (window.size() < 3)
        return;
    std::size_t p = 0;
    for (;;) {
        const bool last = window.size() < windowBytes;
        // The bytes 255 that this window holds with all of their event; in the last window,
        // all of them.
        const std::size_t whole = last ? window.size() : window.size() - reach;
        const char* const begin = window.data();
        const void* hit = p < whole ? std::memchr(begin + p, metaByte, whole - p) : nullptr;
        if (!hit) {
            if (last)
                return;
            base += whole;
            window = data.from(base);
            p = 0;
            continue;
        }
        p = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
        if (++hits == hitsPerYield) {
            hits = 0;
            if (!keepGoing())
                return;
        }
        // The last position whose type and length bytes both lie in the data.
        const std::size_t lastHeader = window.size() < 3 ? 0 : window.size() - 3;
        if (last && (window.size() < 3 || p > lastHeader))
            return;
        const int type = at(window, p + 1);
        if (type >= 1 && type <= 15) {
            std::size_t length = at(window, p + 2);
            std::size_t start = p + 3;
            bool complete = true;
            if (length > 127) {
                if (p + 3 < window.size()) {
                    length = (length % 128) * 128 + at(window, p + 3) % 128;
                    start = p + 4;
                } else {
                    complete = false;
                }
            }
            if (complete) {
                const std::size_t available = start < window.size() ? window.size() - start : 0;
                const std::string_view raw =
                    window.substr(start < window.size() ? start : window.size(),
                                  length < available ? length : available);
                bool lineFeed = false;
                if (keepText(type, raw, text, lineFeed) && !found(FoundText{type, text, lineFeed}))
                    return;
            }
        }
        if (last && p + 1 > lastHeader)
            return;
        ++p;
    }
}

void searchTexts(std::string_view data, const std::function<bool(const FoundText&)>& found,
                 const std::function<bool()>& keepGoing) {
    BytesInMemory bytes(data);
    searchTexts(bytes, found, keepGoing);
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
