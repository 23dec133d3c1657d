// Cantivo: a MIDI jukebox. Once the program knows it is the copy that runs, the main window's
// load is its start-up; the program ends only through the main window's unload.
#include "mainwindow/form1.h"
#include "media/engine.h"
#include "media/synth/soundfontpath.h"
#include "platform/convert/filenames.h"
#include "platform/forms/fontsetup.h"
#include "platform/forms/picturefiles.h"
#include "platform/forms/runtime.h"
#include "platform/link/copylink.h"
#include "platform/session/shutdownrequest.h"

#include <QApplication>
#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

// The arguments after the program's name, joined with one blank: the path of one song, as
// bytes (a name need not be UTF-8). A relative path is made absolute, so that a running copy
// that gets it finds the same file.
QByteArray commandLine(int argc, char** argv) {
    QByteArray line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    if (line.isEmpty() || line.startsWith('/'))
        return line;
    if (line.startsWith("./"))
        line.remove(0, 2);
    QByteArray folder(4096, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return line;
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qstrlen(folder.constData()));
    return folder.endsWith('/') ? folder + line : folder + '/' + line;
}

} // namespace

int main(int argc, char** argv) {
    // The whole command line is the path of one song, also where it looks like one of Qt's
    // own options (-style, -display and the others): Qt sees the program's name only.
    const QByteArray line = commandLine(argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    // The running copy first, before any connection to the display: a later copy hands its
    // command line over and ends here (a signal ends it at once, as it would any short
    // command).
    auto link = std::make_unique<platform::CopyLink>();
    const platform::CopyLink::Claim claim = link->claimOrHandOver(line);
    if (!claim.message.isEmpty())
        std::fprintf(stderr, "cantivo: %s\n", convert::nameToBytes(claim.message).constData());
    if (!claim.runs)
        return claim.message.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
    // The copy that runs: a request to end the program from now on is kept until the program
    // can take it.
    platform::catchShutdownSignals();
    // With a large sound font its load is the longest part of the start: it begins before
    // the connection to the display, on a worker thread. The fonts to try are chosen here,
    // not on that thread, while the application object is being made. The windows' font
    // configuration loads on another.
    media::Synthesizer& synthesizer = media::Engine::instance().synthesizer();
    synthesizer.setSoundFonts(media::soundFontCandidates());
    synthesizer.startLoading();
    forms::prepareFonts();
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName("cantivo");
    QApplication::setQuitOnLastWindowClosed(false);
    // The audio device opens and the window's pictures decode on worker threads while the
    // window is made and loaded.
    media::startAudio();
    forms::readPicturesAhead(cantivo::Form1::pictureFiles());
    cantivo::Form1 form(line, std::move(link));
    // A shutdown may run while the window loads.
    forms::atProgramEnd([] { media::Engine::instance().closeOutput(); });
    platform::onShutdownRequest([&form] { form.endsession(); });
    form.Load();
    return QApplication::exec();
}
