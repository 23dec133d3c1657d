// Times refreshfiles on a folder of 30,000 songs against `ls -f | grep -ci '\.mid$'` on the
// same folder, and on half as many songs to show how the time grows with the rows. Prints the
// medians and the two ratios.
#include "benchtiming.h"
#include "mainwindow/form1.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/listbox.h"
#include "state/sharedstate.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Runs = 9;

// Songs in three spellings of their extensions, in no particular order, and one file in ten
// that is not a song.
void fillFolder(const QString& folder, int songs) {
    const char* extensions[] = {".mid", ".MID", ".Rmi"};
    for (int i = 0; i < songs + songs / 10; ++i) {
        const unsigned scrambled = static_cast<unsigned>(i) * 2654435761u;
        const QString stem =
            QString("%1 Song %2").arg(scrambled % 100000, 5, 10, QChar('0')).arg(i);
        const QString name = i < songs ? stem + extensions[i % 3] : stem + ".txt";
        QFile f(folder + "/" + name);
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            std::exit(1);
        }
    }
}

void lsGrep(const QString& folder) {
    QProcess p;
    p.start("sh", {"-c", "ls -f \"$1\" | grep -ci '\\.mid$' > /dev/null", "sh", folder});
    p.waitForFinished(-1);
}

struct Timing {
    double refresh;
    double peer;
};

Timing timeFolder(int songs) {
    QTemporaryDir dir;
    fillFolder(dir.path(), songs);
    cantivo::Form1 form;
    cantivo::state.lowercase = 1;
    cantivo::state.busy = 1; // show the folder without filling the list yet
    if (!form.Dir1->setPath(dir.path()))
        std::exit(1);
    cantivo::state.busy = 0;
    const Timing t{bench::medianMs(Runs, [&] { form.refreshfiles(); }),
                   bench::medianMs(Runs, [&] { lsGrep(dir.path()); })};
    if (form.File1->ListCount() != songs) {
        std::fprintf(stderr, "listed %d songs of %d\n", form.File1->ListCount(), songs);
        std::exit(1);
    }
    std::printf("%6d songs: refreshfiles %8.2f ms, ls -f | grep -ci %8.2f ms, ratio %.2f\n", songs,
                t.refresh, t.peer, t.refresh / t.peer);
    return t;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    const Timing half = timeFolder(15000);
    const Timing full = timeFolder(30000);
    std::printf("ratio to ls -f | grep -ci at 30000 songs: %.2f (target at most 1.5)\n",
                full.refresh / full.peer);
    std::printf("growth from 15000 to 30000 songs: %.2f (2 is linear, 4 quadratic)\n",
                full.refresh / half.refresh);
    return 0;
}
