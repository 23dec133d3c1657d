// Reads every file of a folder as a MIDI song, as the player's reader does, and prints the
// time it took in seconds (file reading included), the number of songs read, and the peak
// memory the reading took (the files' bytes included) against the largest file's size.
//
//   cantivo_parsebench FOLDER [ROUNDS]

#include "smf/hugepages.h"
#include "smf/smfreader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The process's peak resident memory so far.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cantivo_parsebench FOLDER [ROUNDS]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    const long startKb = peakKb();
    qint64 largest = 0;
    QElapsedTimer timer;
    timer.start();
    long long events = 0;
    int songs = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            largest = std::max(largest, file.size());
            // Read as the player reads a song: straight into the bytes the song keeps.
            std::vector<std::uint8_t> bytes =
                midifile::songBuffer(static_cast<std::size_t>(file.size()));
            bytes.resize(static_cast<std::size_t>(
                std::max<qint64>(0, file.read(reinterpret_cast<char*>(bytes.data()),
                                              static_cast<qint64>(bytes.size())))));
            midifile::Song song;
            if (midifile::read(std::move(bytes), song)) {
                ++songs;
                events += static_cast<long long>(song.eventCount());
            }
        }
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9 / rounds;
    const double peakMb = static_cast<double>(peakKb() - startKb) * 1024 / 1e6;
    std::printf("%.6f seconds for %d songs (%lld events), peak memory %.1f MB = %.2f times the "
                "largest file\n",
                seconds, songs / rounds, events / rounds, peakMb,
                largest > 0 ? peakMb * 1e6 / static_cast<double>(largest) : 0.0);
    return 0;
}
