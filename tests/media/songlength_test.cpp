// Length of songs with tempo changes, against what mido (Debian's python3-mido) computes for
// the same files.

#include "media/smf/smfreader.h"
#include "mediatest.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Measures the reader's song lengths against an independent implementation. songs() builds a few
// files whose tempo changes are awkward in different ways; the test saves them, has one Python
// process print mido's length for each, and reads the same bytes with midifile::read. Results are
// matched by position, so the cases, paths and output lines must keep one order.
struct Case {
    const char* name;
    smf::Writer file;
};

std::vector<Case> songs() {
    std::vector<Case> cases;
    {
        smf::Writer f(0, 96);
        // The tempo changes inside the first note. 150 ticks at 600 ms per 96 make 937.5 ms, and
        // the 227 left until tick 377 at 420 ms make 993.125, so the song lasts 1930.625 ms.
        f.addTrack()
            .tempo(0, 600000)
            .note(0, 200, 0, 60, 90)
            .tempo(150, 420000)
            .note(300, 77, 0, 64, 90);
        cases.push_back({"Format0", f});
    }
    {
        // Tempo changes in a track of their own and in a later track.
        smf::Writer f(1, 480);
        f.addTrack().tempo(0, 500000).tempo(1000, 333333).tempo(5000, 714285);
        f.addTrack().note(0, 3001, 0, 60, 100).note(4000, 2999, 0, 62, 100);
        // This tempo also governs the second track's notes, from tick 2500 until the first track's
        // change at 5000.
        f.addTrack().tempo(2500, 1000000).note(2600, 1777, 9, 36, 100);
        cases.push_back({"Format1", f});
    }
    {
        // Odd resolution, many small steps, a tempo change on the same tick as notes.
        smf::Writer f(1, 437);
        // Besides tick 0, a tempo change meets a note's end at tick 3799, which is both 29 * 131
        // and 42 * 89 + 61.
        smf::Track& t = f.addTrack();
        for (int i = 0; i < 40; ++i)
            t.tempo(static_cast<std::uint32_t>(i * 131), 300000 + 17123 * i);
        smf::Track& n = f.addTrack();
        for (int i = 0; i < 60; ++i)
            n.note(static_cast<std::uint32_t>(i * 89), 61, i % 16, 40 + i, 80);
        cases.push_back({"ManyTempos", f});
    }
    {
        // A long song: three minutes and a bit at changing tempos.
        smf::Writer f(1, 192);
        f.addTrack().tempo(0, 461538).tempo(19200, 545454).tempo(38400, 400000);
        smf::Track& n = f.addTrack();
        // The last note starts at 75840 and ends at 76740, which comes to about 180574 ms.
        for (std::uint32_t tick = 0; tick < 76800; tick += 960)
            n.note(tick, 900, 0, 60, 100);
        cases.push_back({"Long", f});
    }
    return cases;
}

TEST(SongLength, EqualsWhatMidoComputes) {
    if (!QFile::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no /usr/bin/python3";
    QProcess probe;
    // A trial import tells a missing module, which skips the test, from a failure on the songs,
    // which fails it.
    probe.start("/usr/bin/python3", {"-c", "import mido"});
    probe.waitForFinished(30000);
    if (probe.exitCode() != 0)
        GTEST_SKIP() << "python3-mido is not installed";

    const std::vector<Case> cases = songs();
    QStringList paths;
    for (const Case& c : cases)
        paths << mediatest::save(c.file, QString::fromLatin1(c.name) + ".mid");
    QProcess mido;
    mido.start("/usr/bin/python3",
               QStringList{"-c", "import mido, sys\n"
                                 "for p in sys.argv[1:]:\n"
                                 "    print(repr(mido.MidiFile(p).length * 1000))\n"} +
                   paths);
    ASSERT_TRUE(mido.waitForFinished(60000));
    const QStringList lines =
        QString::fromUtf8(mido.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // If mido fails on a file the script stops and lines are missing, so this check must come
    // before the lines are indexed.
    ASSERT_EQ(lines.size(), paths.size()) << mido.readAllStandardError().toStdString();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const smf::Bytes bytes = cases[i].file.bytes();
        midifile::Song song;
        ASSERT_TRUE(midifile::read(bytes.data(), bytes.size(), song)) << cases[i].name;
        const double midoMs = lines[static_cast<int>(i)].toDouble();
        // lengthMs is rounded to the millisecond, which can put it up to half a millisecond off:
        // 1930.625 becomes 1931, a difference of 0.375.
        EXPECT_LE(std::fabs(song.lengthMs - midoMs), 0.5)
            << cases[i].name << ": ours " << song.lengthMs << " ms, mido " << midoMs << " ms";
    }
}

} // namespace
