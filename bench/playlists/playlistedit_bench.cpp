// Times the playlist editor's Add All of 5,000 songs into a playlist of 27,000, its Remove of
// 10,000 selected rows, and the load and save of a playlist file of 32,767 entries (reading
// or writing the file and filling or reading the lists). Target: each under 0.5 s.
#include "benchtiming.h"

#include "core/linkedplaylist.h"
#include "core/playlistentry.h"
#include "core/playlistfile.h"
#include "mainwindow/form1.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "playlists/playlisteditor.h"
#include "state/sharedstate.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Runs = 5;

// The prefix is i times 2654435761 in 32-bit unsigned arithmetic, cut to its last five digits, so
// the names don't come in sorted order: i = 0, 1 and 2 give 00000, 35761 and 04226, the second as
// "35761 Held 1.mid". The number at the end keeps the names distinct where two prefixes are equal,
// and the same arguments give the same list in each run.
QStringList entries(int count, const QString& stem, const QString& folder) {
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const unsigned scrambled = static_cast<unsigned>(i) * 2654435761u;
        out << cantivo::makeentry(QStringLiteral("%1 %2 %3.mid")
                                      .arg(scrambled % 100000, 5, 10, QChar('0'))
                                      .arg(stem)
                                      .arg(i),
                                  folder);
    }
    return out;
}

// The verdict uses the unrounded time, so 499.96 ms prints as 500.0 ms and still counts as under
// 0.5 s.
void report(const char* what, double ms) {
    std::printf("%-44s %8.1f ms %s\n", what, ms, ms < 500 ? "(under 0.5 s)" : "(TOO SLOW)");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    // Set before the application and the forms exist, so that Qt's settings location is already
    // the temporary folder when they first ask for it.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    QTemporaryDir dir;
    cantivo::state.lowercase = 1;
    cantivo::state.playlistmode = 1;
    cantivo::state.playmode = 2;
    for (int i = 0; i < 5000; ++i) {
        QFile f(dir.filePath(QStringLiteral("Added %1.mid").arg(i)));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
    }
    cantivo::Form1 form;
    cantivo::Form9& editor = cantivo::form9();
    editor.Load();
    if (!editor.Dir1->setPath(dir.path()))
        return 1;
    const QStringList held = entries(27000, "Held", "/music/held");
    cantivo::LinkedPlaylist& playlist = editor.playlist();

    // The last function puts the 27,000 rows back between runs, outside the timing. Without it
    // each run would add 5,000 more rows to a longer list.
    report("Add All of 5,000 into 27,000",
           bench::medianMs(
               Runs, [&] { editor.Command7->press(); }, [&] { playlist.replace(held); }));
    // 27,000 held and 5,000 added. A wrong count is printed and the benchmark goes on.
    if (editor.List2->ListCount() != 32000)
        std::printf("unexpected count %d\n", editor.List2->ListCount());

    // Ten rows in every 27, spread over the list.
    const auto selectTenThousand = [&] {
        // The run before has removed its rows, so the list is refilled before the rows are chosen
        // again.
        playlist.replace(held);
        editor.List2->setAllSelected(false);
        for (int i = 0; i < editor.List2->ListCount(); ++i) {
            if (i % 27 < 10)
                editor.List2->setSelected(i, true);
        }
    };
    report("Remove of 10,000 selected rows",
           bench::medianMs(
               Runs, [&] { editor.Command3->press(); }, selectTenThousand));
    // 27,000 rows are 1,000 groups of 27; each loses its first ten and keeps 17.
    if (editor.List2->ListCount() != 17000)
        std::printf("unexpected count %d\n", editor.List2->ListCount());

    const QStringList full = entries(forms::ListBox::MaxRows, "Saved", "/music/saved");
    const QString path = dir.filePath("full.lst");
    playlist.replace(full);
    // Turning the entries into the file's contents is timed along with the write. The last run
    // leaves the file that the load below reads.
    report("save of 32,767 entries", bench::medianMs(Runs, [&] {
               if (!fs::writeFile(path, cantivo::playlistcontents(playlist.entries())).ok)
                   std::exit(1);
           }));
    // The list is emptied before each run, so that replace fills it from nothing.
    report("load of 32,767 entries",
           bench::medianMs(
               Runs,
               [&] {
                   const cantivo::PlaylistRead read = cantivo::readplaylist(path);
                   if (read.outcome != cantivo::PlaylistRead::Outcome::Loaded)
                       std::exit(1);
                   playlist.replace(read.entries);
               },
               [&] { playlist.clear(); }));
    if (editor.List2->ListCount() != forms::ListBox::MaxRows)
        std::printf("unexpected count %d\n", editor.List2->ListCount());
    // Unloaded while the main form and the application still exist.
    editor.Unload();
    return 0;
}
