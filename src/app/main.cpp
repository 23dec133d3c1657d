// Cantivo: a MIDI jukebox. The main window's load is the start-up of the program; the program
// ends only through the main window's unload.
#include "mainwindow/form1.h"
#include "media/engine.h"
#include "platform/forms/runtime.h"
#include "platform/session/shutdownrequest.h"

#include <QApplication>
#include <QByteArray>

#include <cerrno>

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
    QApplication app(argc, argv);
    QApplication::setApplicationName("cantivo");
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt has taken its own options out of argv by now.
    cantivo::Form1 form(commandLine(argc, argv));
    // The running-copy check comes first in the load: a second copy ends inside it, before it
    // has touched the audio side.
    form.Load();
    forms::atProgramEnd([] { media::Engine::instance().closeOutput(); });
    platform::onShutdownRequest([&form] { form.endsession(); });
    return QApplication::exec();
}
