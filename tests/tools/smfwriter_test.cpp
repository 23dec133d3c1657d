/*
 * Checks the MIDI file writer byte by byte: a test adds events to a track of a Writer and compares
 * the resulting bytes with a sequence written out by hand. Several tests go through firstTrackBody
 * to leave the headers out. A track closes with 00 FF 2F 00 unless omitEnd is called on it, so the
 * expected bytes include that end event wherever the call is absent. The last two tests cover the
 * RIFF wrapping and saving to disk.
 */
#include "smfwriter/smfwriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using smf::Bytes;

// The range is not checked: from + count must not pass the end of b.
Bytes slice(const Bytes& b, std::size_t from, std::size_t count) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + count));
}

// The body of the first track chunk of a file, after its eight-byte header.
Bytes firstTrackBody(const smf::Writer& w) {
    // Held in a local so that both iterators below belong to the same container.
    const Bytes all = w.bytes();
    // The file header takes 14 bytes. The copy runs to the end of the file, so it is the first
    // track's body only when there is no second track.
    return Bytes(all.begin() + 14 + 8, all.end());
}

TEST(SmfWriter, HeaderAndChunkLengths) {
    smf::Writer w(1, 480);
    w.addTrack().note(0, 480, 0, 60, 100);
    w.addTrack();
    const Bytes b = w.bytes();
    // Format 1, two tracks, and 480 ticks as 0x01E0, high byte first.
    const Bytes header{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0};
    EXPECT_EQ(slice(b, 0, 14), header);
    // First track: on (4) + off (5, delta 0x83 0x60) + end (4) = 13 bytes.
    EXPECT_EQ(slice(b, 14, 8), (Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 13}));
    // The second track starts at 14 + 8 + 13 = 35. It has no events of its own, so its length of 4
    // is the end event alone.
    EXPECT_EQ(slice(b, 35, 8), (Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 4}));
    EXPECT_EQ(b.size(), 35u + 8u + 4u);
}

TEST(SmfWriter, VariableLengthDeltas) {
    struct Case {
        std::uint32_t tick;
        Bytes delta;
    };
    // Seven bits go in each byte, the highest first, with the top bit set on all but the last.
    // 0x80 is 1 * 128 + 0, hence 81 00. The other values sit at the edges of a length: 0x3FFF is
    // the largest for two bytes and 0x0FFFFFFF the largest for four.
    const Case cases[] = {
        {0, {0x00}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        smf::Writer w(0, 96);
        w.addTrack().program(c.tick, 3, 5);
        Bytes expected = c.delta;
        expected.insert(expected.end(), {0xC3, 0x05, 0x00, 0xFF, 0x2F, 0x00});
        EXPECT_EQ(firstTrackBody(w), expected) << c.tick;
    }
}

TEST(SmfWriter, EventEncodings) {
    struct Case {
        const char* name;
        std::function<void(smf::Track&)> add;
        Bytes event;
    };
    // A note off is written as a note on with velocity 0. Pitch bend puts its low seven bits
    // first: 8192 is 64 * 128 + 0, hence 00 40. The tempo 500000 is 0x07A120 in three bytes, and
    // the é of the track name becomes the single byte E9, so its length is 3.
    const Case cases[] = {
        {"noteOn", [](smf::Track& t) { t.noteOn(0, 9, 36, 127); }, {0x99, 36, 127}},
        {"noteOff", [](smf::Track& t) { t.noteOff(0, 1, 60); }, {0x91, 60, 0}},
        {"controller", [](smf::Track& t) { t.controller(0, 2, 7, 100); }, {0xB2, 7, 100}},
        {"pitchBend", [](smf::Track& t) { t.pitchBend(0, 0, 8192); }, {0xE0, 0x00, 0x40}},
        {"pitchBendMax", [](smf::Track& t) { t.pitchBend(0, 15, 16383); }, {0xEF, 0x7F, 0x7F}},
        {"tempo", [](smf::Track& t) { t.tempo(0, 500000); }, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}},
        {"trackName",
         [](smf::Track& t) { t.text(0, 3, "Ab\u00e9"); },
         {0xFF, 3, 3, 'A', 'b', 0xE9}},
        {"sysex",
         [](smf::Track& t) {
             // The writer adds the leading F0 itself. The length 5 counts the bytes after it, the
             // closing F7 included.
             t.sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7});
         },
         {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
        {"raw",
         [](smf::Track& t) {
             // Raw bytes follow the delta time as they are, with no status or length added.
             t.raw(0, {40, 90});
         },
         {40, 90}},
    };
    for (const auto& c : cases) {
        smf::Writer w(0, 96);
        c.add(w.addTrack());
        Bytes expected{0x00};
        expected.insert(expected.end(), c.event.begin(), c.event.end());
        expected.insert(expected.end(), {0x00, 0xFF, 0x2F, 0x00});
        EXPECT_EQ(firstTrackBody(w), expected) << c.name;
    }
}

TEST(SmfWriter, KeepsTickOrderAndInsertionOrderOnTies) {
    smf::Writer w(0, 96);
    smf::Track& t = w.addTrack();
    // The ticks are added as 10, 0, 10, 5 and must come out as 0, 5, 10, 10, which gives the
    // deltas 0, 5, 5, 0. Programs 2 and 3 share tick 10 and keep the order in which they were
    // added.
    t.program(10, 0, 2);
    t.program(0, 0, 1);
    t.program(10, 0, 3);
    t.program(5, 0, 4).omitEnd();
    const Bytes expected{0, 0xC0, 1, 5, 0xC0, 4, 5, 0xC0, 2, 0, 0xC0, 3};
    EXPECT_EQ(firstTrackBody(w), expected);
}

TEST(SmfWriter, LongMetaLengthIsVariableLength) {
    smf::Writer w(0, 96);
    w.addTrack().meta(0, 1, Bytes(200, 'x')).omitEnd();
    const Bytes body = firstTrackBody(w);
    // 200 is 1 * 128 + 72, so the length takes the two bytes 81 48. With the delta, FF and the
    // type that makes 5 bytes before the 200 of text.
    EXPECT_EQ(slice(body, 0, 5), (Bytes{0x00, 0xFF, 0x01, 0x81, 0x48}));
    EXPECT_EQ(body.size(), 205u);
}

TEST(SmfWriter, RmidWrapsAndPadsToEvenLength) {
    const Bytes smf{1, 2, 3};
    const Bytes r = smf::rmid(smf);
    // The RIFF size is 4 for RMID, 8 for the data chunk's header, 3 bytes of data and 1 of
    // padding: 16, low byte first. The data chunk's own length stays 3, without the padding.
    const Bytes expected{'R', 'I', 'F', 'F', 16, 0, 0, 0, 'R', 'M', 'I', 'D',
                         'd', 'a', 't', 'a', 3,  0, 0, 0, 1,   2,   3,   0};
    EXPECT_EQ(r, expected);
}

TEST(SmfWriter, SaveWritesTheBytes) {
    QTemporaryDir dir;
    smf::Writer w(1, 480);
    w.addTrack().tempo(0, 400000);
    const QString path = dir.filePath("a.mid");
    ASSERT_TRUE(w.save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    const Bytes expected = w.bytes();
    EXPECT_EQ(Bytes(data.begin(), data.end()), expected);
    // Saving does not create a missing folder; it reports failure.
    EXPECT_FALSE(w.save(dir.filePath("missing/a.mid")));
}

} // namespace
