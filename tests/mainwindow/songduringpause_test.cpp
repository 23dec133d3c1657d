// A song started while the pause between songs waits, after a song end or after the Preview
// cut-off: whichever way it starts, it plays on, and the end of the pause starts nothing
// and stops nothing.
#include "playbackfixture.h"

#include "core/linkedplaylist.h"
#include "core/playlistentry.h"
#include "dialogs/optionsdialog.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/timer.h"
#include "playlists/playlisteditor.h"
#include "support/qtprinters.h"
#include "tray/trayform.h"

#include "mediatest.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <ostream>

namespace {

using cantivo::state;
using testsupport::clock;

// What the pause waits after.
enum class Pause { SongEnd, PreviewCutOff };

struct Way {
    const char* name;
    // In playlist mode: the playlist holds the three songs of the folder.
    bool playlist;
    // other: the folder beside the one listed.
    std::function<void(cantivo::Form1& form, const QString& other)> act;
    // The song that then plays; the queue's next song when nothing started one.
    QString started;
};

class SongDuringPauseTest : public testsupport::PlaybackTest,
                            public ::testing::WithParamInterface<std::tuple<Way, Pause>> {
protected:
    static constexpr int PauseSeconds = 5;

    void SetUp() override {
        PlaybackTest::SetUp();
        // Showing the main window again must not run start-up.
        form->OnLoad = {};
        form->Load();
        cantivo::loadtrayform();
        form->Timer5->setInterval(1500);
        form->Timer5->setEnabled(true);
        state.allowwav = 1;
        state.autodelay = 1;
        state.autodelaytime = PauseSeconds;
        state.previewtime = 8;
        // The first song is a wave song: after it, Next works during the pause too.
        const auto [way, pause] = GetParam();
        const int firstMs = pause == Pause::SongEnd ? 1000 : 60000;
        ASSERT_TRUE(QFile::copy(mediatest::saveWave("first.wav", 8000, 1, firstMs),
                                dir.filePath("Aria.wav")));
        writeSongs({"Bolero.mid", "Canon.mid"}, 60000);
        ASSERT_TRUE(QDir(dir.path()).mkpath("other"));
        other = dir.filePath("other");
        writeSongs({"other/Dirge.mid", "other/Etude.mid"}, 60000);
        if (way.playlist) {
            state.playlistmode = 1;
            QStringList entries;
            for (const char* name : {"Aria.wav", "Bolero.mid", "Canon.mid"})
                entries << cantivo::makeentry(name, dir.path());
            cantivo::LinkedPlaylist(*form->File1, *form->List3).replace(entries);
        } else {
            listFolder();
        }
    }
    void TearDown() override {
        for (forms::Form* window :
             std::initializer_list<forms::Form*>{&cantivo::form2(), &cantivo::form9()}) {
            if (window->Loaded())
                window->Unload();
        }
        PlaybackTest::TearDown();
    }

    // Plays the folder (or playlist) from its first song until the pause, acts one second into
    // the pause, and plays on until two seconds after the pause would have ended.
    void actDuringThePause() {
        const Way& way = std::get<Way>(GetParam());
        const Pause pause = std::get<Pause>(GetParam());
        std::optional<qint64> pauseAt;
        onCaption = [&](const QString& caption) {
            if (pauseAt || !caption.startsWith("Delaying"))
                return;
            pauseAt = clock().nowMs();
            clock().schedule(*pauseAt + 1000, [this, act = way.act] { act(*form, other); });
        };
        startPass(pause == Pause::SongEnd ? 1 : -1);
        ASSERT_EQ(startedNames(), QStringList{"Aria.wav"});
        testsupport::advance(pause == Pause::SongEnd ? 1500 : 10000);
        ASSERT_TRUE(pauseAt) << "no pause";
        testsupport::advance(*pauseAt + (PauseSeconds + 2) * 1000 - clock().nowMs());
        onCaption = {};
    }

    QString other;
};

void PrintTo(const Way& way, std::ostream* os) {
    *os << way.name;
}
void PrintTo(Pause pause, std::ostream* os) {
    *os << (pause == Pause::SongEnd ? "after a song end" : "after a cut-off");
}

const Way Ways[] = {
    {"NothingButThePlayersStopButton", false,
     [](cantivo::Form1& form, const QString&) {
         form.MMControl1->findChild<QAbstractButton*>("Stop")->click();
     },
     "Bolero.mid"},
    {"OkOfTheOptionsDialog", false,
     [](cantivo::Form1&, const QString&) {
         cantivo::Form2& options = cantivo::form2();
         options.Show();
         options.Option2->setValue(true);
         options.Check7->setValue(1); // Reverse Alpha: a new pass from the last song
         options.Command1->press();
     },
     "Canon.mid"},
    {"AHandOver", false,
     [](cantivo::Form1& form, const QString& other) {
         form.receivehandover(QFile::encodeName(other + "/Dirge.mid"));
     },
     "Dirge.mid"},
    {"ARecentSong", false,
     [](cantivo::Form1&, const QString& other) {
         state.recentcount = 1;
         state.recentdir[1] = other + u'/';
         state.recentfile[1] = "Etude.mid";
         cantivo::trayform().items.mnuSong[5]->setText("Etude.mid");
         cantivo::trayform().mnuSong_Click(5);
     },
     "Etude.mid"},
    {"APreset", false,
     [](cantivo::Form1& form, const QString& other) {
         state.presetpath[1] = other;
         state.presetfile[1] = "Dirge.mid";
         form.preset_Click(1, true);
     },
     "Dirge.mid"},
    {"TheTraysNextSong", false,
     [](cantivo::Form1&, const QString&) { cantivo::trayform().mnuNext_Click(); }, "Bolero.mid"},
    {"TheSongList", false,
     [](cantivo::Form1& form, const QString&) {
         form.File1->setListIndex(static_cast<int>(form.File1->ListCount() - 1));
     },
     "Canon.mid"},
    {"ThePlaylistEditorsHandBack", true,
     [](cantivo::Form1&, const QString&) {
         cantivo::Form9& editor = cantivo::form9();
         editor.Load();
         editor.playlist().remove({0});
         editor.Unload();
     },
     "Bolero.mid"},
};

TEST_P(SongDuringPauseTest, OnlyTheSongStartedPlays) {
    const auto [way, pause] = GetParam();
    actDuringThePause();
    EXPECT_EQ(startedNames(), (QStringList{"Aria.wav", way.started}));
    EXPECT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
    EXPECT_TRUE(form->MMControl1->FileName().endsWith(u'/' + way.started));
    EXPECT_EQ(state.delaying, 0);
    EXPECT_EQ(form->Command6->Caption(), "Reset List");
    EXPECT_TRUE(form->Command1->isEnabled());
    // The status reports go on: the display shows the song's time.
    EXPECT_NE(shownTime(), "00:00");
}

INSTANTIATE_TEST_SUITE_P(EachWay, SongDuringPauseTest,
                         ::testing::Combine(::testing::ValuesIn(Ways),
                                            ::testing::Values(Pause::SongEnd,
                                                              Pause::PreviewCutOff)),
                         [](const ::testing::TestParamInfo<std::tuple<Way, Pause>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Pause::SongEnd ? "AfterASongEnd"
                                                                               : "AfterACutOff");
                         });

} // namespace
