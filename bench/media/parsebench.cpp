// Reads every file of a folder as a MIDI song, as the player's reader does, and prints the
// time it took in seconds (file reading included) and the number of songs read.
//
//   cantivo_parsebench FOLDER [ROUNDS]

#include "smf/smfreader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cantivo_parsebench FOLDER [ROUNDS]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    QElapsedTimer timer;
    timer.start();
    long long events = 0;
    int songs = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            midifile::Song song;
            if (midifile::read(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()), song)) {
                ++songs;
                events += static_cast<long long>(song.events.size());
            }
        }
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9 / rounds;
    std::printf("%.6f seconds for %d songs (%lld events)\n", seconds, songs / rounds,
                events / rounds);
    return 0;
}
