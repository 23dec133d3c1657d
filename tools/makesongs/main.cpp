// Writes the demo songs into the folder given on the command line.

#include "songs.h"

#include <QDir>

#include <cstdio>

namespace {

struct DemoSong {
    const char* fileName;
    smf::Writer (*compose)();
    bool riff; // wrapped in the RIFF "RMID" form
};

// The last song written marks a complete run for the build.
constexpr DemoSong demoSongs[] = {
    {"Morning Walk.mid", morningWalk, false}, {"Harbour Lights.rmi", harbourLights, true},
    {"Rainy Window.mid", rainyWindow, false}, {"Night Drive.mid", nightDrive, false},
    {"Country Fair.mid", countryFair, false},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (const DemoSong& song : demoSongs) {
        const smf::Writer file = song.compose();
        const smf::Bytes bytes = song.riff ? smf::rmid(file.bytes()) : file.bytes();
        const QString path = folder.filePath(QString::fromLatin1(song.fileName));
        if (!smf::saveBytes(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
