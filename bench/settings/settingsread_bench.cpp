// Times the reading of a 16 MB settings file made of one key repeated, for the keys whose
// lines cost the most, beside lines that match no key. Target: each under 0.5 s of CPU time.
#include "benchtiming.h"
#include "core/form1base.h"
#include "core/settings.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/togglebutton.h"
#include "state/sharedstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 5;
// Decimal megabytes: 16,000,000 bytes.
constexpr qsizetype Size = 16 * 1000 * 1000;

// The main window's controls that the settings file fills.
class BenchForm1 : public cantivo::Form1Base {
public:
    // Each control has the form as its parent, which deletes it. The presets count from 1, so
    // element 0 is not set here.
    BenchForm1() {
        Check1 = new forms::CheckBox(this);
        Label10 = new forms::Label(this);
        Label4 = new forms::Label(this);
        Label2 = new forms::Label(this);
        File1 = new forms::ListBox(this, forms::SortKind::Text);
        for (int n = 1; n <= 12; ++n)
            preset[n] = new forms::ToggleButton(this);
    }
    // The overrides do nothing, so whatever the reading calls on the form adds no window work to
    // the time.
    void shownbar() override {}
    void hidenbar() override {}
    void settips() override {}
    void refreshfiles() override {}
    void filepathchange() override {}
    void file1_Click() override {}
    void setvolume() override {}
    void Command19_Click() override {}
    void getsonginfo() override {}
    void applyLargeOrNormalLayout() override {}
    void applyFolderArrangement() override {}
    void applyPlaylistArrangement() override {}
};

// User and system time of the whole process since it started, in milliseconds (1 s and 250,000 µs
// give 1250), so only the difference of two calls means anything.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Takes the lines in turn until the size is reached, so the file ends on a whole line, slightly
// over: "VolLocked=0" with its line end is 13 bytes, which makes 1,230,770 lines and 16,000,010
// bytes. The list must not be empty, as its size is a divisor.
bool writeFile(const QByteArrayList& lines) {
    QByteArray out;
    out.reserve(Size + 256);
    for (qsizetype i = 0; out.size() < Size; ++i)
        out += lines[i % lines.size()] + "\r\n";
    QDir().mkpath(QFileInfo(cantivo::settingsFile()).path());
    QFile file(cantivo::settingsFile());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

bool report(const char* what, const QByteArrayList& lines) {
    if (!writeFile(lines)) {
        std::printf("%-40s could not write the file\n", what);
        return false;
    }
    std::vector<double> cpu;
    const double wall = bench::medianMs(Runs, [&] {
        const double before = cpuMs();
        cantivo::readsettings();
        cpu.push_back(cpuMs() - before);
    });
    // Sorted to take the middle value. The CPU and wall medians are found separately and may come
    // from different runs.
    std::sort(cpu.begin(), cpu.end());
    const double ms = cpu[cpu.size() / 2];
    std::printf("%-40s %8.1f ms CPU %8.1f ms wall %s\n", what, ms, wall,
                ms < 500 ? "(under 0.5 s)" : "(TOO SLOW)");
    // Judged by CPU time, since other work on the machine lengthens only the wall time noticeably.
    return ms < 500;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    BenchForm1 form;
    // The form must be set before the first report, because readsettings takes no form as an
    // argument.
    cantivo::setForm1(&form);
    // Replaced by an empty function, so a LastDir line opens no folder.
    cantivo::openFolderList = [](const QString&) {};
    std::printf("Reading a %lld MB settings file (median of %d runs; other work may run on the "
                "machine):\n",
                static_cast<long long>(Size / 1000000), Runs);
    // The &= operator does not short-circuit: a case that fails doesn't keep the later ones from
    // running.
    bool ok = true;
    ok &= report("VolLocked=0 / VolLocked=1", {"VolLocked=0", "VolLocked=1"});
    ok &= report("Mode=Manual / Mode=Alpha", {"Mode=Manual", "Mode=Alpha"});
    ok &= report("PresetFileName01=", {"PresetFileName01=Song number one.mid"});
    // The \xfc is one Latin-1 byte, which is not valid UTF-8 here. The escape ends before the r,
    // which is no hexadecimal digit.
    ok &= report("PresetPath01=", {"PresetPath01=/home/u/Lieder f\xfcr Kinder/"});
    ok &= report("LastDir=", {"LastDir=/home/u/midi"});
    ok &= report("unknown keys", {"Something=else entirely"});
    // Cleared before the form is destroyed, so that no pointer to it is left behind.
    cantivo::setForm1(nullptr);
    return ok ? 0 : 1;
}
