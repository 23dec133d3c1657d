// Writes General MIDI songs for the benchmarks: a band of drums, bass, piano, strings and a
// lead over a tempo track, of varied length and tempo, the same every run.
//
//   cantivo_benchsongs FOLDER COUNT [BARS]
// Without BARS each song has 8 to 120 bars.

#include "smfwriter/smfwriter.h"

#include <QDir>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A linear congruential generator: the unsigned state wraps modulo 2^32, so a given seed yields
// the same sequence everywhere.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    int below(int n) {
        // The low bits of such a state repeat in short cycles, so the result is taken from the
        // upper 24. n must be positive; results run from 0 to n - 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

constexpr int tpq = 480;
constexpr int bar = 4 * tpq;
const int scale[] = {0, 2, 4, 5, 7, 9, 11};
// I - vi - IV - V in degrees of the scale.
const int progression[] = {0, 5, 3, 4};

// Degrees count from 0 and climb an octave every seven: degree 9 in octave 5 is 60 + 4 + 12 = 76.
int pitch(int degree, int octave) {
    return 12 * octave + scale[((degree % 7) + 7) % 7] + 12 * (degree / 7);
}

// All choices draw from one generator seeded with the index, so an added or moved draw changes the
// music after it.
smf::Writer song(int index, int bars) {
    Random rnd(static_cast<std::uint32_t>(index));
    smf::Writer file(1, tpq);
    // -5 to 6 semitones, added to the pitched parts but not to the drums, whose note numbers
    // select instruments.
    const int key = rnd.below(12) - 5;

    smf::Track& tempo = file.addTrack();
    tempo.text(0, 3, QStringLiteral("Bench song %1").arg(index));
    // Microseconds per quarter note: 90 to 149 beats a minute give 666666 down to 402684.
    tempo.tempo(0, static_cast<std::uint32_t>(60000000 / (90 + rnd.below(60))));
    for (int b = 16; b < bars; b += 16)
        tempo.tempo(static_cast<std::uint32_t>(b * bar),
                    static_cast<std::uint32_t>(60000000 / (90 + rnd.below(60))));

    struct Part {
        int channel;
        int program;
        int volume;
        int pan;
    };
    // The order matters: tracks[0] to tracks[4] are played below as drums, bass, piano, strings
    // and lead.
    const Part parts[] = {
        {9, 0, 110, 64}, {1, 33, 105, 60}, {0, 0, 95, 44}, {2, 48, 80, 84}, {3, 73, 100, 70}};
    smf::Track* tracks[5];
    for (int p = 0; p < 5; ++p) {
        smf::Track& t = file.addTrack();
        t.program(0, parts[p].channel, parts[p].program);
        t.controller(0, parts[p].channel, 7, parts[p].volume);
        t.controller(0, parts[p].channel, 10, parts[p].pan);
        t.controller(0, parts[p].channel, 91, 40);
        // Kept while further tracks are added, so addTrack must leave earlier tracks where they
        // are.
        tracks[p] = &t;
    }

    for (int b = 0; b < bars; ++b) {
        const auto at = static_cast<std::uint32_t>(b * bar);
        const int root = progression[b % 4];
        for (int beat = 0; beat < 4; ++beat) {
            const std::uint32_t t = at + static_cast<std::uint32_t>(beat * tpq);
            tracks[0]->note(t, 60, 9, beat % 2 ? 38 : 36, 100 + rnd.below(20));
            tracks[0]->note(t, 60, 9, 42, 70 + rnd.below(20));
            tracks[0]->note(t + tpq / 2, 60, 9, 42, 60 + rnd.below(20));
            tracks[1]->note(t, tpq - 40, 1, key + pitch(root, 3), 95 + rnd.below(15));
        }
        for (int half = 0; half < 2; ++half) {
            const std::uint32_t t = at + static_cast<std::uint32_t>(half * 2 * tpq);
            for (int n = 0; n < 3; ++n)
                tracks[2]->note(t, 2 * tpq - 60, 0, key + pitch(root + 2 * n, 5),
                                70 + rnd.below(20));
        }
        for (int n = 0; n < 3; ++n)
            tracks[3]->note(at, bar - 20, 2, key + pitch(root + 2 * n, 4), 60 + rnd.below(15));
        std::uint32_t t = at;
        while (t < at + bar) {
            // An eighth two times in three, else a quarter. A quarter begun on the last eighth, at
            // tick 1680, sounds until tick 2130 of the 1920-tick bar, over the start of the next
            // bar's lead.
            const std::uint32_t length = rnd.below(3) ? tpq / 2 : tpq;
            tracks[4]->note(t, length - 30, 3, key + pitch(root + rnd.below(8), 6),
                            85 + rnd.below(25));
            t += length;
        }
        if (b % 8 == 0)
            tracks[4]->text(at, 5, QStringLiteral("la"));
    }
    return file;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cantivo_benchsongs FOLDER COUNT [BARS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    const int fixedBars = argc > 3 ? std::atoi(argv[3]) : 0;
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // A separate generator picks the 8 to 120 bars, so this takes no draw from the song's own.
        // A BARS that is not a positive number also ends up here.
        const int bars = fixedBars > 0 ? fixedBars : 8 + Random(1000u + i).below(113);
        const QString path = folder + QStringLiteral("/song%1.mid").arg(i, 4, 10, QChar('0'));
        if (!song(i, bars).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
