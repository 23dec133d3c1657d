// The MIDI file reader on damaged files, each made of a few bytes here, and on the forms and
// events a player meets.

#include "damagedfiles.h"
#include "media/smf/eventcursor.h"
#include "media/smf/smfreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = smf::Bytes;
using mediatest::be32;
using mediatest::Damaged;
using mediatest::endOfTrack;
using mediatest::header;
using mediatest::note;
using mediatest::track;
using mediatest::operator+;

// Checks the MIDI file reader by feeding it files built in memory and comparing the song it
// returns with known events, times and texts. playingOrder() walks a song with an EventCursor and
// flattens it into a timed list, which most of the checks use, and count() reduces that list to
// totals. The damaged files come from a shared table that says for each whether it opens and what
// must survive. The remaining tests each build one small file for a single rule, such as tempo,
// frame-based time, packets or track order.
struct Counts {
    int channel = 0;
    int sysex = 0;
};

// An event in playing order with its time.
struct Timed {
    std::int64_t timeUs;
    midifile::MidiEvent event;
};

// The list holds events only. The bytes of a system exclusive message stay in the song and are
// fetched with sysexBytes(), so the song must be kept as long as they are needed.
std::vector<Timed> playingOrder(const midifile::Song& song) {
    std::vector<Timed> out;
    for (midifile::EventCursor c(song); !c.done(); c.next())
        out.push_back(Timed{c.timeUs(), c.event()});
    return out;
}

Counts count(const midifile::Song& song) {
    Counts c;
    // Whatever is not 0xF0 counts as a channel event. The conditional picks one of the two
    // counters itself, and the increment applies to that one.
    for (const auto& e : playingOrder(song))
        (e.event.status == 0xF0 ? c.sysex : c.channel)++;
    return c;
}

bool readBytes(const Bytes& bytes, midifile::Song& song) {
    return midifile::read(bytes.data(), bytes.size(), song);
}

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedFile, PlaysWhatCanBeReadOrFails) {
    const Damaged& d = GetParam();
    midifile::Song song;
    std::string error;
    const bool opened = midifile::read(d.bytes.data(), d.bytes.size(), song, &error);
    ASSERT_EQ(opened, d.opens) << error;
    // A file that must not open has to give a reason, and its song is not looked at.
    if (!d.opens) {
        EXPECT_FALSE(error.empty());
        return;
    }
    const Counts c = count(song);
    EXPECT_EQ(c.channel, d.channelEvents);
    EXPECT_EQ(c.sysex, d.sysexEvents);
    EXPECT_EQ(song.lengthMs, d.lengthMs);
    const std::vector<Timed> events = playingOrder(song);
    // Times may be equal but must never run backwards. Starting at 1 lets lists of no or one event
    // pass.
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_LE(events[i - 1].timeUs, events[i].timeUs);
}

// The name of each table entry becomes part of its test's name, so the names must be unique and
// made of characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Reader, DamagedFile, ::testing::ValuesIn(mediatest::damagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reader, TempoChangesTimeTheEvents) {
    smf::Writer file(1, 480);
    // The tempos stand in the first track and the note in the second, so this also shows that a
    // tempo change applies to every track.
    file.addTrack().tempo(0, 500000).tempo(480, 250000);
    file.addTrack().note(960, 480, 0, 60, 100);
    midifile::Song song;
    ASSERT_TRUE(readBytes(file.bytes(), song));
    const std::vector<Timed> events = playingOrder(song);
    ASSERT_EQ(events.size(), 2u);
    // 480 ticks at 500 ms, then 480 at 250 ms; the note lasts another 250 ms.
    EXPECT_EQ(events[0].timeUs, 750000);
    EXPECT_EQ(events[1].timeUs, 1000000);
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
    // Also inside the RIFF form, whose header comes before the MIDI data.
    for (const Bytes& bytes : {file.bytes(), smf::rmid(file.bytes())}) {
        midifile::Song song;
        ASSERT_TRUE(readBytes(bytes, song));
        ASSERT_EQ(song.texts.size(), 2u);
        EXPECT_EQ(song.text(song.texts[0]), "Title");
        EXPECT_EQ(song.text(song.texts[1]), "la");
    }
    midifile::Song song;
    ASSERT_TRUE(readBytes(file.bytes(), song));
    ASSERT_EQ(song.texts.size(), 2u);
    EXPECT_EQ(song.texts[0].type, 3);
    EXPECT_EQ(song.text(song.texts[0]), "Title");
    EXPECT_EQ(song.texts[0].track, 0);
    EXPECT_EQ(song.texts[1].type, 5);
    EXPECT_EQ(song.text(song.texts[1]), "la");
    EXPECT_EQ(song.texts[1].track, 1);
    // A text keeps its tick, and the song turns it into a time: 480 ticks at the default tempo are
    // 500000 microseconds.
    EXPECT_EQ(song.timeUs(song.texts[1].tick), 500000);
}

TEST(Reader, JoinsSysExSentInPackets) {
    // F0 7E 7F 09 in the first packet, 01 F7 in an F7 continuation packet.
    Bytes body = {0x00, 0xF0, 0x03, 0x7E, 0x7F, 0x09, 0x10, 0xF7, 0x02, 0x01, 0xF7};
    midifile::Song song;
    ASSERT_TRUE(readBytes(header(0, 1) + track(body + endOfTrack), song));
    const std::vector<Timed> events = playingOrder(song);
    ASSERT_EQ(events.size(), 1u);
    const auto& e = events[0];
    EXPECT_EQ(e.event.status, 0xF0);
    // The joined message takes the time of its last packet, 0x10 = 16 ticks in, not of its first
    // at 0. That is 16666.67 microseconds; the integer division gives 16666 and the 1 rounds it
    // up.
    EXPECT_EQ(e.timeUs, 16 * 500000 / 480 + 1);
    const auto data = song.sysexBytes(e.event);
    // Neither the leading F0 nor the closing F7 is part of the data.
    EXPECT_EQ(Bytes(data.begin(), data.end()), (Bytes{0x7E, 0x7F, 0x09, 0x01}));
}

TEST(Reader, SameTickEventsKeepTrackOrder) {
    smf::Writer file(1, 480);
    file.addTrack().program(0, 0, 10);
    file.addTrack().program(0, 0, 20).note(0, 10, 0, 60, 100);
    midifile::Song song;
    ASSERT_TRUE(readBytes(file.bytes(), song));
    const std::vector<Timed> events = playingOrder(song);
    ASSERT_GE(events.size(), 2u);
    // The order matters to the sound: the later program change wins, so channel 0 must end on 20.
    EXPECT_EQ(events[0].event.data1, 10);
    EXPECT_EQ(events[1].event.data1, 20);
}

} // namespace
