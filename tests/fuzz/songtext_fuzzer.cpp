// libFuzzer target for the plain song-text search: any bytes give texts whose every byte is
// printable, each from a text meta event type, and the search stops when asked to.

#include "core/songtext/textsearch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const songtext::MidiHeader header = songtext::midiHeader(bytes);
    if (header.found && (header.tracks > 0xFFFF || header.format > 0xFFFF))
        __builtin_trap();
    std::string out;
    std::size_t texts = 0;
    int yields = 0;
    songtext::searchTexts(
        bytes,
        [&](const songtext::FoundText& t) {
            if (t.type < 1 || t.type > 15 || t.text.size() > size)
                __builtin_trap();
            for (const char c : t.text) {
                if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
                    __builtin_trap();
            }
            songtext::appendText(out, t,
                                 texts % 2 ? songtext::LyricDash::Always
                                           : songtext::LyricDash::UnlessLineFeed);
            return ++texts < 1000;
        },
        [&] { return ++yields < 100; });
    return 0;
}
