#pragma once
// A main window set up as start-up leaves it, over a folder of real MIDI songs that the test
// writes, on the manual clock. Every caption the window shows is recorded with its time.

#include "playerfixture.h"

#include "core/resetfile.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/fs/fs.h"
#include "support/testclock.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace testsupport {

inline const QString Playing = QStringLiteral("Cantivo - Playing ");

// A caption as the window showed it.
struct Shown {
    qint64 atMs;
    QString caption;
    QString remaining; // the "Remaining:" value at that moment
};

class PlaybackTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // What start-up sets before the settings file is read.
        cantivo::SharedState& s = cantivo::state;
        s.lowercase = 1;
        s.extended = 1;
        s.showtray = 1;
        s.autoreset = 1;
        s.previewtime = 5;
        s.autodelaytime = 2;
        s.onehour = 3600000;
        s.resetfileok = fs::canOpenForReading(cantivo::resetfile(0)) ? 1 : 0;
        ASSERT_EQ(s.resetfileok, 1) << "no reset file in " << cantivo::resetfile(0).toStdString();
        form->MMControl1->setAutoEnable(false);
        form->MMControl1->setDeviceType("Sequencer");
        form->MMControl1->setUpdateInterval(500);
        QObject::connect(form.get(), &QWidget::windowTitleChanged, [this](const QString& title) {
            shown.push_back({clock().nowMs(), title, form->Label4->Caption()});
            if (onCaption)
                onCaption(title);
        });
    }

    void writeSongs(const QStringList& names, std::uint32_t ms) {
        for (const QString& name : names)
            song(ms, name);
    }
    // Shows the test's folder in the folder list: the song list fills and, in the automatic
    // play modes, the first song of a new pass starts.
    void showFolder() { ASSERT_TRUE(form->Dir1->setPath(dir.path())); }
    // Lists the folder in Manual Select, which plays nothing yet.
    void listFolder() {
        cantivo::state.playmode = 2;
        showFolder();
    }
    // Starts a new pass in playmode, as "Reset List" does, and records from there on.
    void startPass(cantivo::int32 playmode) {
        cantivo::state.playmode = playmode;
        shown.clear();
        form->Command6->press();
    }

    // The songs started so far, in order, with the time of each start.
    std::vector<Shown> starts() const {
        std::vector<Shown> out;
        for (const Shown& s : shown) {
            if (s.caption.startsWith(Playing))
                out.push_back({s.atMs, s.caption.mid(Playing.size()), s.remaining});
        }
        return out;
    }
    QStringList startedNames() const {
        QStringList names;
        for (const Shown& s : starts())
            names << s.caption;
        return names;
    }
    // Advances the clock until count songs have started, at most limitMs.
    void playUntilStarted(size_t count, qint64 limitMs = 600000) {
        const qint64 end = clock().nowMs() + limitMs;
        while (starts().size() < count && clock().nowMs() < end)
            advance(100);
        ASSERT_GE(starts().size(), count)
            << "songs started: " << startedNames().join(", ").toStdString();
    }
    // How long the first showing of caption lasted, -1 when it was not shown or still shows.
    qint64 shownForMs(const QString& caption) const {
        for (size_t i = 0; i + 1 < shown.size(); ++i) {
            if (shown[i].caption == caption)
                return shown[i + 1].atMs - shown[i].atMs;
        }
        return -1;
    }
    bool wasShown(const QString& caption) const {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const Shown& s) { return s.caption == caption; });
    }

    // The recent songs as full paths, oldest first.
    static QStringList recentSongs() {
        QStringList out;
        for (size_t i = 1; i <= static_cast<size_t>(cantivo::state.recentcount); ++i)
            out << cantivo::state.recentdir[i] + cantivo::state.recentfile[i];
        return out;
    }
    static void forgetRecentSongs() {
        cantivo::state.recentcount = 0;
        cantivo::state.recentdir = {};
        cantivo::state.recentfile = {};
    }

    std::vector<Shown> shown;
    // Runs after each caption the window shows.
    std::function<void(const QString&)> onCaption;
};

} // namespace testsupport
