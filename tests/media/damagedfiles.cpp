#include "damagedfiles.h"

namespace mediatest {

using Bytes = smf::Bytes;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes be32(std::uint32_t v) {
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

Bytes header(int format, int tracks, int division) {
    return Bytes{'M', 'T', 'h', 'd'} + be32(6) +
           Bytes{0,
                 std::uint8_t(format),
                 0,
                 std::uint8_t(tracks),
                 std::uint8_t(division >> 8),
                 std::uint8_t(division)};
}

Bytes track(const Bytes& body, long long claimed) {
    return Bytes{'M', 'T', 'r', 'k'} +
           be32(claimed < 0 ? std::uint32_t(body.size()) : std::uint32_t(claimed)) + body;
}

const Bytes endOfTrack = {0x00, 0xFF, 0x2F, 0x00};
const Bytes note = {0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40};
const Bytes otherNote = {0x00, 0x91, 0x40, 0x64, 0x83, 0x60, 0x81, 0x40, 0x40};

const std::vector<Damaged>& damagedFiles() {
    static const std::vector<Damaged> files = {
        Damaged{"EmptyFile", {}, false, 0, 0, 0},
        Damaged{"HeaderCutOff", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0}, false, 0, 0, 0},
        Damaged{
            "TextFile",
            Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'},
            false, 0, 0, 0},
        Damaged{"NoTimeBase", header(0, 1, 0) + track(note + endOfTrack), false, 0, 0, 0},
        Damaged{"HeaderWithoutTracks", header(1, 2), false, 0, 0, 0},
        Damaged{"Intact", header(0, 1) + track(note + endOfTrack), true, 2, 0, 500},
        // The last event breaks off: the two before it play.
        Damaged{"TruncatedTrack", header(0, 1) + track(note + Bytes{0x00, 0x90, 0x3E}, 40), true, 2,
                0, 500},
        // The claimed length runs past the end of the file.
        Damaged{"LengthBeyondFile", header(0, 1) + track(note + endOfTrack, 5000), true, 2, 0, 500},
        // A length too long swallows the next track's header; the end event still ends it.
        Damaged{"LengthTooLong",
                header(1, 2) + track(note + endOfTrack, 30) + track(otherNote + endOfTrack), true,
                4, 0, 500},
        // A length too short: the track goes on to its end event, the next track follows.
        Damaged{"LengthTooShort",
                header(1, 2) + track(note + endOfTrack, 4) + track(otherNote + endOfTrack), true, 4,
                0, 500},
        // A right length: an event that runs over it is broken, and the next track is read
        // once, on its own.
        Damaged{"EventRunsOverTheLength",
                header(1, 2) + track(note + Bytes{0x00, 0xF0, 0x0C, 1, 2, 3, 4}) +
                    track(otherNote + endOfTrack),
                true, 4, 0, 500},
        // A track without its end event claims the next track as well.
        Damaged{"TrackInsideAnother",
                header(1, 3) + track(note, long(note.size() + 8 + otherNote.size() + 4)) +
                    track(otherNote + endOfTrack) + track(note + endOfTrack),
                true, 6, 0, 500},
        Damaged{"MissingEndOfTrack", header(1, 2) + track(note) + track(otherNote + endOfTrack),
                true, 4, 0, 500},
        Damaged{"MissingEndOfLastTrack", header(0, 1) + track(note), true, 2, 0, 500},
        // Running status carries over a meta event and a system-exclusive message.
        Damaged{"RunningStatusAfterMeta",
                header(0, 1) + track(Bytes{0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x01, 0x03, 'a', 'b',
                                           'c', 0x83, 0x60, 0x3C, 0x00} +
                                     endOfTrack),
                true, 2, 0, 500},
        Damaged{"RunningStatusAfterSysEx",
                header(0, 1) + track(Bytes{0x00, 0x90, 0x3C, 0x64, 0x00, 0xF0, 0x05, 0x7E, 0x7F,
                                           0x09, 0x01, 0xF7, 0x83, 0x60, 0x3C, 0x00} +
                                     endOfTrack),
                true, 2, 1, 500},
        Damaged{"JunkAfterLastTrack",
                header(0, 1) + track(note + endOfTrack) +
                    Bytes{0x12, 0x90, 0xFF, 0x00, 'j', 'u', 'n', 'k', 0x83, 0x60, 0x80},
                true, 2, 0, 500},
        // Junk after a last track that has no end event is not read as music.
        Damaged{"JunkAfterTrackWithoutEnd",
                header(0, 1) + track(note) + Bytes{0x00, 0x95, 0x10, 0x20, 0x00, 0xF3}, true, 2, 0,
                500},
        Damaged{"RmidWrapper", smf::rmid(header(0, 1) + track(note + endOfTrack)), true, 2, 0, 500},
        Damaged{"RmidWithWrongRiffLength",
                Bytes{'R', 'I', 'F', 'F', 1,   0,   0,  0, 'R', 'M',
                      'I', 'D', 'd', 'a', 't', 'a', 35, 0, 0,   0} +
                    header(0, 1) + track(note + endOfTrack),
                true, 2, 0, 500},
        Damaged{"RmidWithoutData", Bytes{'R', 'I', 'F', 'F', 12,  0,   0, 0, 'R', 'M',
                                         'I', 'D', 'L', 'I', 'S', 'T', 0, 0, 0,   0},
                false, 0, 0, 0},
        // Format 2: the tracks play one after the other.
        Damaged{"Format2", header(2, 2) + track(note + endOfTrack) + track(otherNote + endOfTrack),
                true, 4, 0, 1000},
        // A delta time of five bytes ends the track where it starts.
        Damaged{"OverlongNumber",
                header(0, 1) + track(note + Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x64}),
                true, 2, 0, 500},
        // Data bytes before any status: nothing to play, but the file is MIDI.
        Damaged{"DataWithoutStatus", header(0, 1) + track(Bytes{0x00, 0x3C, 0x64} + endOfTrack),
                true, 0, 0, 0},
        // Another chunk between the tracks is skipped.
        Damaged{"ForeignChunk",
                header(1, 2) + track(note + endOfTrack) +
                    Bytes{'X', 'F', 'I', 'H', 0, 0, 0, 2, 0x90, 0x90} +
                    track(otherNote + endOfTrack),
                true, 4, 0, 500}};
    return files;
}

} // namespace mediatest
