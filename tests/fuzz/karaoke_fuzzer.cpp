// libFuzzer target for the Soft Karaoke scan: any bytes, with or without the marker, read
// nothing outside the data and give words that decode as UTF-8 from Windows-1252.

#include "core/songtext/karaoke.h"
#include "core/songtext/windows1252.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Without a marker of its own, the scan starts at the first byte.
    const std::size_t marker = songtext::softKaraokeMarker(bytes).value_or(0);
    const songtext::KaraokeHeader header = songtext::karaokeHeader(bytes, marker);
    if (header.words && *header.words >= size)
        __builtin_trap();
    const std::size_t wordsAt = header.words.value_or(marker);
    int yields = 0;
    const std::string words = songtext::karaokeWords(bytes, wordsAt, [&] { return ++yields < 50; });
    const std::string text = songtext::windows1252ToUtf8(header.lines + words);
    if (text.size() < header.lines.size() + words.size())
        __builtin_trap();
    return 0;
}
