// Times the drive finder's search of a tree of 50,000 folders and 200,000 files against
// `find ROOT -xdev -iname '*.mid' -o -iname '*.rmi'` on the same tree, both with a warm
// cache, and prints the medians and their ratio (target at most 1.0).
//
//     drivefinder_bench [ROOT]   (the tree is made in ROOT, by default a temporary folder)
#include "benchtiming.h"

#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "playlists/drivefinder.h"
#include "state/sharedstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Folders = 50000;
constexpr int FilesPerFolder = 4;
constexpr int Runs = 5;

// Ten folders a level, each holding four files: one song in eight, in three spellings of the
// extensions; the rest are not songs.
void makeTree(const QString& root) {
    const char* names[] = {"Song",    "notes.txt", "cover.jpg", "readme.doc",
                           "tab.txt", "list.txt",  "art.png",   "score.pdf"};
    const char* extensions[] = {".mid", ".MID", ".Rmi"};
    int made = 0;
    std::vector<QString> level = {root};
    while (made < Folders) {
        std::vector<QString> next;
        for (const QString& parent : level) {
            for (int i = 0; i < 10 && made < Folders; ++i, ++made) {
                const QString folder = parent + QStringLiteral("/f%1").arg(i);
                if (!QDir().mkdir(folder)) {
                    std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
                    std::exit(1);
                }
                for (int k = 0; k < FilesPerFolder; ++k) {
                    const int n = (made * FilesPerFolder + k) % 8;
                    QString name = QString::number(made) + u' ' + names[n];
                    if (n == 0)
                        name += extensions[made % 3];
                    QFile f(folder + u'/' + name);
                    if (!f.open(QIODevice::WriteOnly))
                        std::exit(1);
                }
                next.push_back(folder);
            }
        }
        level = std::move(next);
    }
}

void find(const QString& root) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("find", {root, "-xdev", "-iname", "*.mid", "-o", "-iname", "*.rmi"});
    p.waitForFinished(-1);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    std::printf("making %d folders of %d files in %s\n", Folders, FilesPerFolder, qPrintable(root));
    makeTree(root);

    cantivo::state.lowercase = 1;
    cantivo::Form10& finder = cantivo::form10();
    finder.Load();
    finder.Drive1->setDrives({QStringLiteral("/"), root});
    finder.Drive1->setDrive(root);
    const auto search = [&] { finder.Command2->press(); };
    search(); // warms the cache
    find(root);
    const double ours = bench::medianMs(Runs, search);
    const double theirs = bench::medianMs(Runs, [&] { find(root); });
    std::printf("found%s; %d names listed\n", qPrintable(finder.Label2->Caption()),
                finder.List2->ListCount());
    std::printf("drive finder %.1f ms, find -xdev %.1f ms, ratio %.2f (target at most 1.0)\n", ours,
                theirs, ours / theirs);
    return 0;
}
