#pragma once
// Soft Karaoke files: a track named "Soft Karaoke" whose text events carry the header lines
// ("@" and a tag letter first), followed by a track named "Words" whose text events carry the
// words ("\" starts a paragraph, "/" a line). The texts are kept as their raw bytes.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace songtext {

// The test for a Soft Karaoke file looks at no more than this many bytes.
inline constexpr std::size_t karaokeMarkerWindow = 8192;
// A Soft Karaoke scan reads no more than two records.
inline constexpr std::size_t karaokeReadBytes = 2 * 32000;
// How many word texts the scan passes between two yields.
inline constexpr int wordsPerYield = 10;

// The position of the track-name text "Soft Karaoke" (its type byte 3) within the first
// 8192 bytes, if any.
std::optional<std::size_t> softKaraokeMarker(std::string_view data);

struct KaraokeHeader {
    // The header lines, each followed by a line break.
    std::string lines;
    // The position of the "Words" track name (its type byte 3); none when it was not found.
    std::optional<std::size_t> words;
};
// The header texts that follow the marker, up to the "Words" track.
KaraokeHeader karaokeHeader(std::string_view data, std::size_t marker);

// The words of the track whose name starts at wordsAt, up to the next "MTrk" or the end of the
// data. keepGoing is called after every 10th text; the scan stops when it returns false.
std::string karaokeWords(std::string_view data, std::size_t wordsAt,
                         const std::function<bool()>& keepGoing);

} // namespace songtext
