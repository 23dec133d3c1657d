/*
 * Converts Windows-1252 bytes to UTF-8 and UTF-16 text back to bytes. Both directions share the
 * table high for 0x80 to 0x9F; the other bytes equal their code points.
 */
#include "windows1252.h"

#include <algorithm>
#include <iterator>

namespace songtext {

namespace {

// The characters of 0x80 to 0x9F; the five unassigned bytes keep their own code points.
constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough, as the values come from a byte or from high and are never surrogates.
// 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // char may be signed, and a negative value would miss the range test and the table.
        const auto byte = static_cast<unsigned char>(b);
        appendUtf8(out, byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t{byte});
    }
    return out;
}

bool windows1252FromUtf16(std::u16string_view text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size());
    for (const char16_t c : text) {
        // 0x80 to 0x9F is left to the table: 0x81 is found there, while 0x80 is not and fails.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes.push_back(static_cast<char>(c));
            continue;
        }
        const auto* found = std::find(std::begin(high), std::end(high), c);
        // On failure, bytes keeps what was converted before this character.
        if (found == std::end(high))
            return false;
        // The index gives the byte: 0x20AC at 0 becomes 0x80, 0x0178 at 31 becomes 0x9F.
        bytes.push_back(static_cast<char>(0x80 + (found - std::begin(high))));
    }
    return true;
}

} // namespace songtext
