// Runs the plain song-text scan over every file of a folder, as the song-text box does (the
// whole file read, its text events searched and joined into the box's text), and prints the
// time it took in seconds (file reading included), the bytes scanned and the texts found.
//
//   cantivo_songtextbench FOLDER [ROUNDS]

#include "core/songtext/textsearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cantivo_songtextbench FOLDER [ROUNDS]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    QElapsedTimer timer;
    timer.start();
    long long bytes = 0;
    long long texts = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray data = file.readAll();
            const std::string_view view(data.constData(), static_cast<std::size_t>(data.size()));
            const songtext::MidiHeader header = songtext::midiHeader(view);
            std::string out = "Number of Tracks: " + std::to_string(header.tracks) + "\r\n";
            songtext::searchTexts(
                view,
                [&](const songtext::FoundText& t) {
                    songtext::appendText(out, t, songtext::LyricDash::UnlessLineFeed);
                    ++texts;
                    return true;
                },
                [] { return true; });
            bytes += data.size();
        }
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9 / rounds;
    std::printf("%.6f seconds for %lld bytes (%lld texts)\n", seconds, bytes / rounds,
                texts / rounds);
    return 0;
}
