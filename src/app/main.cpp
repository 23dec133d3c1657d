// Cantivo: a MIDI jukebox. The main window's load is the start-up of the program; the program
// ends only through the main window's unload.
#include "mainwindow/form1.h"
#include "media/engine.h"
#include "platform/forms/runtime.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// The arguments after the program's name, joined with one blank: the path of one song. A
// relative path is made absolute, so that a running copy that gets it finds the same file.
QString commandLine(const QStringList& arguments) {
    const QString line = arguments.mid(1).join(' ');
    if (line.isEmpty() || QDir::isAbsolutePath(line))
        return line;
    return QFileInfo(QDir::current(), line).absoluteFilePath();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("cantivo");
    QApplication::setQuitOnLastWindowClosed(false);
    cantivo::Form1 form(commandLine(QApplication::arguments()));
    // A second copy ends inside the load, before it has touched the audio side.
    form.Load();
    forms::atProgramEnd([] { media::Engine::instance().closeOutput(); });
    return QApplication::exec();
}
