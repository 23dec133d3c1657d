// The window while a large song opens: the main window (offscreen, real clock, real audio
// output) in Manual Select with a folder of a small song and a 20 MB one of 4.7 million
// events; a click on the large song stops the small one and opens and starts the large one.
// Measured from the click until the song plays: the longest gap between two paints of the
// animation picture (its timer ticks every 100 ms, so 100 ms is the pace and anything above
// is the stall), and the longest time the event loop did not turn (a 5 ms probe timer).
// Target: the animation keeps its pace within 50 ms, and the loop never stops for 50 ms.
//
//   cantivo_openstall_bench [RUNS]

#include "mainwindow/form1.h"
#include "media/engine.h"
#include "platform/forms/image.h"
#include "platform/forms/listbox.h"
#include "state/sharedstate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int bigTracks = 16;
constexpr int bigEventsPerTrack = 294000; // 4.7 million in all

void put32(QByteArray& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

// Sixteen tracks of notes and controllers, two-byte delta times and running status: about
// 20 MB.
void writeBigSong(const QString& path) {
    QByteArray file("MThd");
    put32(file, 6);
    file.append("\x00\x01", 2);
    file.append(char(0)).append(char(bigTracks));
    file.append(char(0x25)).append(char(0x80)); // 9600 ticks to the quarter note
    for (int track = 0; track < bigTracks; ++track) {
        QByteArray t;
        const char channel = char(track);
        t.append(char(0)).append(char(0xC0 | channel)).append(char((track * 7) % 128));
        for (int i = 0; i < bigEventsPerTrack; ++i) {
            t.append(char(0x81)).append(char(0x48)); // 200 ticks
            if (i % 8 == 7) {
                t.append(char(0xB0 | channel)).append(char(11)).append(char(64 + i % 64));
                continue;
            }
            if (i % 8 == 0)
                t.append(char(0x90 | channel));
            t.append(char(36 + (i / 2 + track) % 60)).append(char(i % 2 ? 0 : 90));
        }
        t.append("\x00\xFF\x2F\x00", 4);
        file.append("MTrk");
        put32(file, std::uint32_t(t.size()));
        file.append(t);
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        std::exit(1);
}

void writeSmallSong(const QString& path) {
    static const unsigned char song[] = {
        'M', 'T', 'h', 'd', 0, 0,    0,  6,  0,    0,    0,    1,  0x01, 0xE0, 'M',  'T',  'r', 'k',
        0,   0,   0,   13,  0, 0x90, 60, 90, 0x8F, 0x00, 0x80, 60, 0,    0,    0xFF, 0x2F, 0};
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(song), sizeof song) != qint64(sizeof song))
        std::exit(1);
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        std::exit(1);
}

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Times of the paints of one widget.
class PaintTimes : public QObject {
public:
    PaintTimes(QWidget* widget, const QElapsedTimer& clock) : clock_(clock) {
        widget->installEventFilter(this);
    }
    std::vector<qint64> times;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            times.push_back(clock_.elapsed());
        return false;
    }

private:
    const QElapsedTimer& clock_;
};

struct Run {
    qint64 openMs = 0;
    qint64 paintGapMs = 0;
    qint64 stallMs = 0;
    std::size_t paints = 0;
};

Run clickAndMeasure(cantivo::Form1& form, int row) {
    QElapsedTimer clock;
    clock.start();
    PaintTimes paints(form.Image2, clock);
    qint64 lastProbe = 0, stall = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        stall = std::max(stall, now - lastProbe);
        lastProbe = now;
    });
    wait(300); // the animation runs at its pace before the click
    Run run;
    const qint64 clicked = clock.elapsed();
    lastProbe = clicked;
    probe.start(5);
    QTimer::singleShot(0, [&] { form.File1->setListIndex(row); });
    const QString title = "Cantivo - Playing " + form.File1->List(row);
    while (form.windowTitle() != title && clock.elapsed() < 60000)
        wait(1);
    const qint64 playing = clock.elapsed();
    probe.stop();
    run.openMs = playing - clicked;
    run.stallMs = stall;
    qint64 previous = clicked;
    for (qint64 t : paints.times) {
        if (t < clicked)
            previous = t;
        else if (t <= playing + 100) {
            run.paintGapMs = std::max(run.paintGapMs, t - previous);
            previous = t;
            ++run.paints;
        }
    }
    run.paintGapMs = std::max(run.paintGapMs, playing - previous);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("CANTIVO_APP_DIR"))
        qputenv("CANTIVO_APP_DIR", CANTIVO_APP_DIR_PATH);
    if (qEnvironmentVariableIsEmpty("CANTIVO_SOUNDFONT"))
        qputenv("CANTIVO_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2");
    QTemporaryDir home;
    const QString songs = home.filePath("songs");
    const QString config = home.filePath("config/cantivo");
    if (!QDir().mkpath(songs) || !QDir().mkpath(config))
        return 1;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_STATE_HOME", home.filePath("state").toUtf8());
    writeBigSong(songs + "/Big.mid");
    writeSmallSong(songs + "/Small.mid");
    writeFile(config + "/cantivo.ini", "[Directories]\r\nLastDir=" + songs.toUtf8() +
                                           "\r\n[Options]\r\nConfirmExit=0\r\nMode=Manual\r\n"
                                           "ShowTips=0\r\nAutoReset=0\r\n");
    writeFile(config + "/QUICKTIP.INI", "[TIP]\r\nSTART=F\r\n");

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    media::startAudio();
    cantivo::Form1 form;
    form.Load();
    media::Engine::instance().synthesizer().waitUntilReady();
    int big = -1, small = -1;
    for (int i = 0; i < form.File1->ListCount(); ++i)
        (form.File1->List(i).compare("Big.mid", Qt::CaseInsensitive) == 0 ? big : small) = i;
    if (big < 0 || small < 0) {
        std::fprintf(stderr, "the songs are not listed\n");
        return 1;
    }
    std::printf("a song of %.1f MB, %d events\n", double(QFile(songs + "/Big.mid").size()) / 1e6,
                bigTracks * bigEventsPerTrack);
    std::vector<Run> all;
    for (int i = 0; i < runs; ++i) {
        clickAndMeasure(form, small);
        const Run r = clickAndMeasure(form, big);
        std::printf("run %d: click to playing %lld ms; %zu paints, longest gap between paints "
                    "%lld ms; longest stop of the event loop %lld ms\n",
                    i + 1, r.openMs, r.paints, r.paintGapMs, r.stallMs);
        all.push_back(r);
    }
    auto median = [&](qint64 Run::*field) {
        std::vector<qint64> v;
        for (const Run& r : all)
            v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median of %d runs: click to playing %lld ms, longest gap between paints %lld ms "
                "(pace 100 ms, target at most 150), longest stop of the event loop %lld ms "
                "(target under 50)\n",
                runs, median(&Run::openMs), median(&Run::paintGapMs), median(&Run::stallMs));
    form.File1->setListIndex(small);
    media::Engine::instance().closeOutput();
    std::fflush(stdout);
    std::_Exit(0);
}
