// Times 20 typed keys and Save in the notes window, for a 20-byte note and for notes of 4 MB
// in several shapes, one line among them. Target: each within 1 s of the short note.
#include "benchtiming.h"
#include "core/songfiles.h"
#include "dialogs/noteswindow.h"
#include "mainwindow/form1.h"
#include "notes/notetext.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "state/sharedstate.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int Runs = 3;
constexpr int Keys = 20;
constexpr qsizetype Size = 4 * 1000 * 1000;

// The median time of 20 keys typed in the middle of the note, each drawn, then Save.
double typeMs(const QString& song, const QByteArray& note) {
    const QString path = cantivo::notefileof(song);
    cantivo::state.songpath = song;
    cantivo::state.songname = QStringLiteral("Song.mid");
    cantivo::Form4& window = cantivo::form4();
    // medianMs calls the second function untimed before each call of the first, so only typing,
    // drawing and saving are measured.
    return bench::medianMs(
        Runs,
        [&] {
            for (int i = 0; i < Keys; ++i) {
                QTest::keyClick(window.Text1, Qt::Key_A);
                // repaint() draws at once; update() would let Qt merge the paints of several keys.
                window.Text1->viewport()->repaint();
            }
            window.Command1->press();
            forms::DoEvents();
        },
        [&] {
            // Puts the original note back after the previous run's Save. Without it a time would
            // mean nothing, so a failure ends the program.
            if (!bench::writeNote(path, note))
                std::abort();
            window.Show();
            window.activateWindow();
            window.Text1->setFocus();
            QTextCursor middle = window.Text1->textCursor();
            // The count includes the final paragraph mark, so half of it is a valid position even
            // in an empty note: 20 characters count as 21 and give position 10.
            middle.setPosition(static_cast<int>(window.Text1->document()->characterCount() / 2));
            window.Text1->setTextCursor(middle);
            // Forces a drawing of the window here, ahead of the timed keys.
            window.grab();
            forms::DoEvents();
        });
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, which is when Qt chooses its platform plugin; a value from
    // the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("Song.mid"));
    cantivo::Form1 form;

    // Measured first, since each large note is judged against it.
    const double base = typeMs(song, "a short note of 20 b");
    std::printf("%d keys and Save (median of %d runs; other work may run on the machine):\n", Keys,
                Runs);
    std::printf("%-44s %8.1f ms\n", "20-byte note", base);
    // The lines of 78 + 2 bytes divide Size evenly, into 50,000 whole lines.
    const struct {
        const char* what;
        QByteArray note;
    } notes[] = {
        {"4 MB in one line of words", bench::repeated("words of a note ", Size)},
        {"4 MB in one word", QByteArray(Size, 'w')},
        {"4 MB in lines of 80 characters", bench::repeated(QByteArray(78, 'x') + "\r\n", Size)},
    };
    bool ok = true;
    for (const auto& n : notes) {
        const double ms = typeMs(song, n.note);
        const bool within = ms < base + 1000;
        // A slow note does not stop the loop, it only turns the exit status to 1. With a base of
        // 30 ms, 1030 ms already fails.
        ok &= within;
        std::printf("%-44s %8.1f ms %s\n", n.what, ms,
                    within ? "(within 1 s of the short note)" : "(TOO SLOW)");
    }
    return ok ? 0 : 1;
}
