// The MIDI file reader on damaged files, each made of a few bytes here, and on the forms and
// events a player meets.

#include "media/smf/smfreader.h"
#include "smfwriter/smfwriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = smf::Bytes;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes be32(std::uint32_t v) {
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

Bytes header(int format, int tracks, int division = 480) {
    return Bytes{'M', 'T', 'h', 'd'} + be32(6) +
           Bytes{0, std::uint8_t(format), 0, std::uint8_t(tracks), std::uint8_t(division >> 8),
                 std::uint8_t(division)};
}

// A track chunk; `claimed` overrides the length written in its header.
Bytes track(const Bytes& body, long long claimed = -1) {
    return Bytes{'M', 'T', 'r', 'k'} +
           be32(claimed < 0 ? std::uint32_t(body.size()) : std::uint32_t(claimed)) + body;
}

const Bytes endOfTrack = {0x00, 0xFF, 0x2F, 0x00};
// Note 60 on at 0, off at 480 (500 ms at the default tempo).
const Bytes note = {0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40};
const Bytes otherNote = {0x00, 0x91, 0x40, 0x64, 0x83, 0x60, 0x81, 0x40, 0x40};

struct Counts {
    int channel = 0;
    int sysex = 0;
};

Counts count(const midifile::Song& song) {
    Counts c;
    for (const auto& e : song.events)
        (e.status == 0xF0 ? c.sysex : c.channel)++;
    return c;
}

bool readBytes(const Bytes& bytes, midifile::Song& song) {
    return midifile::read(bytes.data(), bytes.size(), song);
}

struct Damaged {
    const char* name;
    Bytes bytes;
    bool opens;
    int channelEvents;
    int sysexEvents;
    int lengthMs;
};

void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedFile, PlaysWhatCanBeReadOrFails) {
    const Damaged& d = GetParam();
    midifile::Song song;
    std::string error;
    const bool opened = midifile::read(d.bytes.data(), d.bytes.size(), song, &error);
    ASSERT_EQ(opened, d.opens) << error;
    if (!d.opens) {
        EXPECT_FALSE(error.empty());
        return;
    }
    const Counts c = count(song);
    EXPECT_EQ(c.channel, d.channelEvents);
    EXPECT_EQ(c.sysex, d.sysexEvents);
    EXPECT_EQ(song.lengthMs, d.lengthMs);
    for (std::size_t i = 1; i < song.events.size(); ++i)
        EXPECT_LE(song.events[i - 1].timeUs, song.events[i].timeUs);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, DamagedFile,
    ::testing::Values(
        Damaged{"EmptyFile", {}, false, 0, 0, 0},
        Damaged{"HeaderCutOff", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0}, false, 0, 0, 0},
        Damaged{"TextFile", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!',
                                  '!', '!', '!'},
                false, 0, 0, 0},
        Damaged{"NoTimeBase", header(0, 1, 0) + track(note + endOfTrack), false, 0, 0, 0},
        Damaged{"HeaderWithoutTracks", header(1, 2), false, 0, 0, 0},
        Damaged{"Intact", header(0, 1) + track(note + endOfTrack), true, 2, 0, 500},
        // The last event breaks off: the two before it play.
        Damaged{"TruncatedTrack",
                header(0, 1) + track(note + Bytes{0x00, 0x90, 0x3E}, 40), true, 2, 0, 500},
        // The claimed length runs past the end of the file.
        Damaged{"LengthBeyondFile", header(0, 1) + track(note + endOfTrack, 5000), true, 2, 0,
                500},
        // A length too long swallows the next track's header; the end event still ends it.
        Damaged{"LengthTooLong",
                header(1, 2) + track(note + endOfTrack, 30) + track(otherNote + endOfTrack), true,
                4, 0, 500},
        // A length too short: the track goes on to its end event, the next track follows.
        Damaged{"LengthTooShort",
                header(1, 2) + track(note + endOfTrack, 4) + track(otherNote + endOfTrack), true,
                4, 0, 500},
        Damaged{"MissingEndOfTrack", header(1, 2) + track(note) + track(otherNote + endOfTrack),
                true, 4, 0, 500},
        Damaged{"MissingEndOfLastTrack", header(0, 1) + track(note), true, 2, 0, 500},
        // Running status carries over a meta event and a system-exclusive message.
        Damaged{"RunningStatusAfterMeta",
                header(0, 1) + track(Bytes{0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x01, 0x03, 'a',
                                           'b', 'c', 0x83, 0x60, 0x3C, 0x00} +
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
                header(0, 1) + track(note) + Bytes{0x00, 0x95, 0x10, 0x20, 0x00, 0xF3},
                true, 2, 0, 500},
        Damaged{"RmidWrapper", smf::rmid(header(0, 1) + track(note + endOfTrack)), true, 2, 0,
                500},
        Damaged{"RmidWithWrongRiffLength",
                Bytes{'R', 'I', 'F', 'F', 1, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a', 35,
                      0, 0, 0} +
                    header(0, 1) + track(note + endOfTrack),
                true, 2, 0, 500},
        Damaged{"RmidWithoutData",
                Bytes{'R', 'I', 'F', 'F', 12, 0, 0, 0, 'R', 'M', 'I', 'D', 'L', 'I', 'S', 'T', 0,
                      0, 0, 0},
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
                true, 4, 0, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reader, TempoChangesTimeTheEvents) {
    smf::Writer file(1, 480);
    file.addTrack().tempo(0, 500000).tempo(480, 250000);
    file.addTrack().note(960, 480, 0, 60, 100);
    midifile::Song song;
    ASSERT_TRUE(readBytes(file.bytes(), song));
    ASSERT_EQ(song.events.size(), 2u);
    // 480 ticks at 500 ms, then 480 at 250 ms; the note lasts another 250 ms.
    EXPECT_EQ(song.events[0].timeUs, 750000);
    EXPECT_EQ(song.events[1].timeUs, 1000000);
    EXPECT_EQ(song.lengthMs, 1000);
}

TEST(Reader, SmpteTimeIgnoresTempo) {
    // 25 frames per second, 40 ticks per frame: a millisecond per tick.
    Bytes bytes = Bytes{'M', 'T', 'h', 'd'} + be32(6) + Bytes{0, 0, 0, 1, 0xE7, 40} +
                  track(Bytes{0x00, 0xFF, 0x51, 0x03, 0x01, 0x00, 0x00} + note + endOfTrack);
    midifile::Song song;
    ASSERT_TRUE(readBytes(bytes, song));
    EXPECT_EQ(song.lengthMs, 480);
}

TEST(Reader, KeepsTextEventsWithTheirTrackAndTime) {
    smf::Writer file(1, 480);
    file.addTrack().text(0, 3, "Title");
    file.addTrack().text(480, 5, "la").note(0, 960, 0, 60, 100);
    midifile::Song song;
    ASSERT_TRUE(readBytes(file.bytes(), song));
    ASSERT_EQ(song.texts.size(), 2u);
    EXPECT_EQ(song.texts[0].type, 3);
    EXPECT_EQ(song.texts[0].text, "Title");
    EXPECT_EQ(song.texts[0].track, 0);
    EXPECT_EQ(song.texts[1].type, 5);
    EXPECT_EQ(song.texts[1].text, "la");
    EXPECT_EQ(song.texts[1].track, 1);
    EXPECT_EQ(song.texts[1].timeUs, 500000);
}

TEST(Reader, JoinsSysExSentInPackets) {
    // F0 7E 7F 09 in the first packet, 01 F7 in an F7 continuation packet.
    Bytes body = {0x00, 0xF0, 0x03, 0x7E, 0x7F, 0x09, 0x10, 0xF7, 0x02, 0x01, 0xF7};
    midifile::Song song;
    ASSERT_TRUE(readBytes(header(0, 1) + track(body + endOfTrack), song));
    ASSERT_EQ(song.events.size(), 1u);
    const auto& e = song.events[0];
    EXPECT_EQ(e.status, 0xF0);
    EXPECT_EQ(e.timeUs, 16 * 500000 / 480 + 1);
    ASSERT_EQ(e.sysexSize, 4u);
    EXPECT_EQ(Bytes(song.sysexData.begin() + e.sysexOffset,
                    song.sysexData.begin() + e.sysexOffset + e.sysexSize),
              (Bytes{0x7E, 0x7F, 0x09, 0x01}));
}

TEST(Reader, SameTickEventsKeepTrackOrder) {
    smf::Writer file(1, 480);
    file.addTrack().program(0, 0, 10);
    file.addTrack().program(0, 0, 20).note(0, 10, 0, 60, 100);
    midifile::Song song;
    ASSERT_TRUE(readBytes(file.bytes(), song));
    ASSERT_GE(song.events.size(), 2u);
    EXPECT_EQ(song.events[0].data1, 10);
    EXPECT_EQ(song.events[1].data1, 20);
}

} // namespace
