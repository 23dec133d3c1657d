#include "smfreader.h"

#include "songtiming.h"
#include "trackreader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace midifile {

namespace {

using detail::tagAt;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

std::uint32_t littleEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) |
           p[0];
}

bool fail(std::string* error, const char* why) {
    if (error)
        *error = why;
    return false;
}

// The Standard MIDI File inside a RIFF "RMID" file: the contents of its "data" chunk.
bool unwrapRmid(const std::uint8_t*& data, std::size_t& size) {
    if (!tagAt(data, size, 0, "RIFF") || !tagAt(data, size, 8, "RMID"))
        return true;
    // The RIFF length is often wrong: walk the chunks as far as the file goes.
    std::size_t pos = 12;
    while (size - pos >= 8) {
        const std::size_t length = littleEndian32(data + pos + 4);
        const std::size_t body = pos + 8;
        if (tagAt(data, size, pos, "data")) {
            data += body;
            size = std::min(length, size - body);
            return true;
        }
        if (length > size - body)
            break;
        pos = body + length + (length & 1);
        if (pos > size)
            break;
    }
    return false;
}

bool isChunkTag(const std::uint8_t* p) {
    for (int i = 0; i < 4; ++i) {
        if (p[i] < 0x20 || p[i] > 0x7E)
            return false;
    }
    return true;
}

// The next "MTrk" at or after pos, or size when there is none.
std::size_t findTrack(const std::uint8_t* data, std::size_t size, std::size_t pos) {
    for (; pos + 4 <= size; ++pos) {
        if (tagAt(data, size, pos, "MTrk"))
            return pos;
    }
    return size;
}

} // namespace

bool read(std::vector<std::uint8_t> bytes, Song& song, std::string* error) {
    song = Song{};
    const std::uint8_t* data = bytes.data();
    std::size_t size = bytes.size();
    if (!unwrapRmid(data, size))
        return fail(error, "RIFF file without MIDI data");
    if (!tagAt(data, size, 0, "MThd"))
        return fail(error, "not a MIDI file");
    if (size < 14)
        return fail(error, "MIDI header cut off");
    const std::size_t headerLength = bigEndian32(data + 4);
    if (headerLength < 6)
        return fail(error, "MIDI header too short");

    const int format = (data[8] << 8) | data[9];
    const int declaredTracks = (data[10] << 8) | data[11];
    detail::Division division;
    if (data[12] & 0x80) {
        division.framesPerSecond = -static_cast<std::int8_t>(data[12]);
        division.ticksPerFrame = data[13];
        if (division.framesPerSecond <= 0 || division.ticksPerFrame == 0)
            return fail(error, "MIDI header gives no time base");
    } else {
        division.ticksPerQuarter = (data[12] << 8) | data[13];
        if (division.ticksPerQuarter == 0)
            return fail(error, "MIDI header gives no time base");
    }

    // The song keeps the MIDI data alone: texts and system-exclusive data point into them.
    const auto skipped = static_cast<std::size_t>(data - bytes.data());
    if (skipped > 0 || size < bytes.size()) {
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(skipped + size), bytes.end());
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(skipped));
    }
    song.bytes = std::move(bytes);
    data = song.bytes.data();
    song.format = format == 2 ? 2 : (format == 0 ? 0 : 1);

    std::vector<detail::TempoChange> tempo;
    std::uint64_t startTick = 0;
    std::uint64_t lastTick = 0;
    std::size_t pos = headerLength > size - 8 ? size : 8 + headerLength;
    if (pos + 8 > size || !isChunkTag(data + pos))
        pos = findTrack(data, size, 14);
    while (pos + 8 <= size &&
           (declaredTracks == 0 || song.tracks.size() < std::size_t(declaredTracks))) {
        if (!isChunkTag(data + pos)) {
            // Not a chunk where one should be: look for the next track.
            pos = findTrack(data, size, pos);
            continue;
        }
        const std::size_t length = bigEndian32(data + pos + 4);
        const std::size_t body = pos + 8;
        const std::size_t declaredEnd = length > size - body ? size : body + length;
        if (!tagAt(data, size, pos, "MTrk")) {
            pos = declaredEnd;
            continue;
        }
        if (song.tracks.size() >= 0xFFFF)
            break;
        // A claimed length that ends at the end of the file or at another chunk is right:
        // reading stops there. Otherwise the track is read as far as its events go.
        const bool lengthHolds =
            declaredEnd == size || (declaredEnd + 8 <= size && isChunkTag(data + declaredEnd));
        song.tracks.emplace_back();
        const detail::TrackEnd read = detail::readTrack(
            data, lengthHolds ? declaredEnd : size, body, declaredEnd,
            detail::TrackSink{song, song.tracks.back(), tempo,
                              static_cast<std::uint16_t>(song.tracks.size() - 1), startTick});
        lastTick = std::max(lastTick, startTick + read.lastTick);
        // Format 2 tracks play one after another.
        if (song.format == 2)
            startTick += read.lastTick;
        // The next chunk never starts inside what this track has read, so that no byte is
        // read twice.
        if (read.atTrackHeader)
            pos = read.stop;
        else if (lengthHolds)
            pos = declaredEnd;
        else
            pos = findTrack(data, size, read.end);
    }
    if (song.tracks.empty()) {
        song = Song{};
        return fail(error, "MIDI file without tracks");
    }

    song.trackCount = static_cast<int>(song.tracks.size());
    song.tempo = detail::tempoMap(division, std::move(tempo));
    const auto last = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(lastTick, std::numeric_limits<std::uint32_t>::max()));
    const double lengthUs = detail::exactTimeUs(song.tempo, last);
    song.lengthUs = std::llround(lengthUs);
    song.lengthMs = static_cast<std::int32_t>(std::llround(lengthUs / 1000.0));
    return true;
}

bool read(const std::uint8_t* data, std::size_t size, Song& song, std::string* error) {
    return read(std::vector<std::uint8_t>(data, data + size), song, error);
}

} // namespace midifile
