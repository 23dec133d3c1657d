// Times the opening of the notes window, from its show until its text box has been laid out
// and drawn, for notes of 4 MB in several shapes and for one too large to edit. Target: each
// under 1 s.
#include "benchtiming.h"
#include "core/songfiles.h"
#include "dialogs/notefile.h"
#include "dialogs/noteswindow.h"
#include "mainwindow/form1.h"
#include "notes/notetext.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/runtime.h"
#include "state/sharedstate.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Runs = 5;
constexpr qsizetype Size = 4 * 1000 * 1000;

// The median time of opening the window on the note, and closing it unwritten.
double openMs(const QString& song, const QByteArray& note) {
    const QString path = cantivo::notefileof(song);
    if (!bench::writeNote(path, note))
        return -1;
    cantivo::state.songpath = song;
    cantivo::state.songname = QStringLiteral("Song.mid");
    cantivo::Form4& window = cantivo::form4();
    const double ms = bench::medianMs(
        Runs,
        [&] {
            window.Show();
            window.grab();
            forms::DoEvents();
        },
        [&] {
            if (window.Visible())
                window.Command2->press();
        });
    window.Command2->press();
    return ms;
}

void report(const char* what, double ms) {
    std::printf("%-48s %8.1f ms %s\n", what, ms, ms < 1000 ? "(under 1 s)" : "(TOO SLOW)");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("Song.mid"));
    cantivo::Form1 form;

    report("4 MB in lines of 80 characters",
           openMs(song, bench::repeated(QByteArray(78, 'x') + "\r\n", Size)));
    report("4 MB in one line of words", openMs(song, bench::repeated("words of a note ", Size)));
    report("4 MB in one line of words of 999 characters",
           openMs(song, bench::repeated(QByteArray(999, 'w') + ' ', Size)));
    report("1 MB in one word", openMs(song, QByteArray(Size / 4, 'w')));
    report("4 MB in one word", openMs(song, QByteArray(Size, 'w')));
    report("too large to edit (5 MB in one word)",
           openMs(song, QByteArray(cantivo::MaxNoteBytes + 1000000, 'w')));
    return 0;
}
