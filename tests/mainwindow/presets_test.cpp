// The preset buttons: arming, storing and clearing, and jumping to a folder or a song.
#include "playbackfixture.h"

#include "core/presets.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/frame.h"
#include "platform/forms/listbox.h"
#include "platform/forms/timer.h"
#include "platform/forms/togglebutton.h"
#include "smfwriter/smfwriter.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QDir>

using cantivo::state;
using testsupport::advance;

namespace {

// Drives the preset buttons of the main form by clicks and checks what the user would see: the
// folder listed, the song playing, the button's state and any message. A slot lives in two shared
// arrays, its folder and its file, and an empty file makes it a folder preset. What a click does
// hangs on the shared mode: 0 jumps to the preset, 1 stores into it, 2 clears it. Tests therefore
// fill a slot or arm a mode first, then click, and table tests put folder and button back before
// the next row.
const QColor White(255, 255, 255), Red(255, 0, 0), Green(0, 255, 0);

// Two folders stand ready for each test: the start folder with Aria and Bolero, and a folder below
// it with Canon, Dance and Etude. Their song names and counts differ, so a list or queue shows at
// once which folder it came from.
class PresetTest : public testsupport::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        // The folder must exist before the songs are written into it.
        ASSERT_TRUE(QDir(dir.path()).mkpath("other"));
        other = dir.filePath("other");
        writeSongs({"Aria.mid", "Bolero.mid"}, 60000);
        writeSongs({"other/Canon.mid", "other/Dance.mid", "other/Etude.mid"}, 60000);
    }
    forms::ToggleButton& button(size_t n) { return *form->preset[n]; }
    // A click on preset n, as the user makes it.
    void click(size_t n) { button(n).click(); }
    // Writes the slot directly, past the store mode, so the tooltip and the pressed state stay as
    // they were. Tests that check a tooltip set one themselves. Leaving out the file gives a
    // folder preset.
    void setPreset(size_t n, const QString& folder, const QString& file = {}) {
        state.presetpath[n] = folder;
        state.presetfile[n] = file;
    }
    QStringList rows(const forms::ListBox& list) const {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i)
            out << list.List(i);
        return out;
    }
    // No selected row gives an empty string, so a test can compare names without checking the row
    // first.
    QString selected() const {
        const int row = form->File1->ListIndex();
        return row < 0 ? QString() : form->File1->List(row);
    }
    // Clicks preset n and answers the message it shows; returns the message.
    QString clickAnswered(size_t n) {
        QString message;
        // The answer is prepared before the click because the box opens during it. The text is
        // read while the box is up; if no box came, the message stays empty and the caller's
        // comparison fails.
        testsupport::answerNextModal("OK", {}, [&](QWidget*) { message = state.dlgtext; });
        click(n);
        return message;
    }
    // Empty means only that nothing is playing: a player that is open but stopped gives the same
    // result as a closed one.
    QString playing() const {
        return player().Mode() == mci::ModePlaying ? player().FileName() : QString();
    }
    mci::MMControl& player() const { return *form->MMControl1; }

    QString other;
};

TEST_F(PresetTest, StoreAndClearAreArmedAndDisarmedByTheTwoButtons) {
    const struct {
        forms::CommandButton* pressed;
        cantivo::int32 mode;
        QColor colour;
    } steps[] = {
        {form->Command8, 1, Red},   {form->Command8, 0, White},  {form->Command15, 2, Green},
        {form->Command8, 0, White}, {form->Command15, 2, Green}, {form->Command15, 0, White},
    };
    // Each step starts from the mode the step before left, so the order of the table matters. In
    // the fourth row the store button is pressed while clearing is armed (mode 2), and the result
    // is 0: it disarms and does not switch over to storing.
    for (const auto& s : steps) {
        s.pressed->press();
        EXPECT_EQ(state.presetmode, s.mode) << s.pressed->Caption().toStdString();
        EXPECT_EQ(form->Frame2->ForeColor(), s.colour) << s.pressed->Caption().toStdString();
        EXPECT_EQ(form->Timer2->Enabled(), s.mode != 0);
    }

    // While armed the caption blinks every 200 ms; its phase runs on from before.
    form->Command8->press();
    // The phase is 0 or 1 and is not reset by arming, so it is read here and not assumed. One tick
    // turns 0 into 1 or 1 into 0, and a second tick brings it back.
    const cantivo::int16 phase = state.presetblink;
    advance(200);
    EXPECT_EQ(state.presetblink, 1 - phase);
    const QColor first = form->Frame2->ForeColor();
    advance(200);
    EXPECT_EQ(state.presetblink, phase);
    EXPECT_NE(form->Frame2->ForeColor(), first);
    // Which colour comes first depends on the phase found above, so both orders are right.
    EXPECT_TRUE((first == White && form->Frame2->ForeColor() == Red) ||
                (first == Red && form->Frame2->ForeColor() == White));
    form->Command8->press();
    // This spans five blink intervals, time enough for a timer still running to colour the caption
    // again.
    advance(1000);
    EXPECT_EQ(form->Frame2->ForeColor(), White);
}

TEST_F(PresetTest, ArmingReleasesAPressedPreset) {
    state.playmode = 2;
    showFolder();
    form->Command8->press();
    // With storing armed this click fills the slot, disarms and leaves the button down, which
    // gives the next arming a pressed button to release.
    click(3);
    ASSERT_TRUE(button(3).Value());
    form->Command15->press();
    EXPECT_FALSE(button(3).Value());
    EXPECT_EQ(state.presetpath[3], dir.path()); // releasing changes no preset
}

TEST_F(PresetTest, StoringTakesTheFolderAndTheSelectedSongUnlessFoldersOnly) {
    state.playmode = 2;
    showFolder();
    const struct {
        const char* what;
        int row;
        cantivo::int32 pathonly;
        QString file;
        QString tooltip;
    } cases[] = {
        {"a song selected", 1, 0, "Bolero.mid", "Bolero.mid"},
        {"folders only", 1, 1, "", "old tip"},
        {"nothing selected", -1, 0, "", "old tip"},
    };
    for (const auto& c : cases) {
        form->File1->setListIndex(c.row);
        state.presetpathonly = c.pathonly;
        // The old tooltip and file name are markers. Storing overwrites the file name in every
        // row, with an empty one if no song is taken, but the tooltip changes only when a song is
        // stored.
        button(3).setToolTipText("old tip");
        state.presetfile[3] = "left over";
        form->Command8->press();
        click(3);
        EXPECT_EQ(state.presetpath[3], dir.path()) << c.what;
        EXPECT_EQ(state.presetfile[3], c.file) << c.what;
        EXPECT_EQ(button(3).ToolTipText(), c.tooltip) << c.what;
        EXPECT_TRUE(button(3).Value()) << c.what;
        EXPECT_EQ(state.presetmode, 0) << c.what;
        EXPECT_FALSE(form->Timer2->Enabled()) << c.what;
        EXPECT_EQ(form->Frame2->ForeColor(), White) << c.what;
        button(3).setValue(false);
    }
}

TEST_F(PresetTest, ClearingEmptiesTheSlotAndItsTooltip) {
    setPreset(4, other, "Canon.mid");
    button(4).setToolTipText("Canon.mid");
    form->Command15->press();
    // Unlike storing, clearing leaves the button up. Both disarm after one click.
    click(4);
    EXPECT_EQ(state.presetpath[4], "");
    EXPECT_EQ(state.presetfile[4], "");
    EXPECT_EQ(button(4).ToolTipText(), "");
    EXPECT_FALSE(button(4).Value());
    EXPECT_EQ(state.presetmode, 0);
    EXPECT_EQ(form->Frame2->ForeColor(), White);
}

TEST_F(PresetTest, AnUnusableClickPopsTheButtonUpUnlessBusy) {
    state.playmode = 2;
    showFolder();
    setPreset(6, other);
    const struct {
        const char* what;
        size_t n;
        cantivo::int32 busy, loading, playmode;
        bool staysPressed;
    } cases[] = {
        {"an unused slot", 5, 0, 0, 2, false},
        {"a song start under way", 6, 0, 1, 2, false},
        {"command-line mode", 6, 0, 0, 3, false},
        {"busy", 6, 1, 0, 2, true},
    };
    for (const auto& c : cases) {
        // All three values are set for each row, so nothing carries over from the row before. Slot
        // 6 holds a good folder, so only these values can stop its jump; slot 5 is refused because
        // it is empty.
        state.busy = c.busy;
        state.loading = c.loading;
        state.playmode = c.playmode;
        click(c.n);
        EXPECT_EQ(button(c.n).Value(), c.staysPressed) << c.what;
        EXPECT_EQ(form->Dir1->Path(), dir.path()) << c.what;
        button(c.n).setValue(false);
    }
}

TEST_F(PresetTest, AFolderPresetListsTheFolderAndPlaysByPlayMode) {
    const struct {
        const char* what;
        cantivo::int32 playmode;
        QString folder;
        QString listed;
        bool newRound;
    } cases[] = {
        {"the folder shown already: the song plays on", 0, "", "Aria.mid", false},
        {"Manual Select: the song stops, none selected", 2, "other", "Canon.mid", false},
        {"Random Playback: a new round in the folder", 0, "other", "Canon.mid", true},
    };
    listFolder();
    for (const auto& c : cases) {
        startPass(0);
        ASSERT_FALSE(playing().isEmpty()) << c.what;
        const QString before = playing();
        // The mode changes only once a song is playing, so the click has a running song to keep,
        // stop or replace.
        state.playmode = c.playmode;
        setPreset(1, c.folder.isEmpty() ? dir.path() : dir.filePath(c.folder));
        shown.clear();
        click(1);
        EXPECT_EQ(form->File1->List(0), c.listed) << c.what;
        EXPECT_EQ(state.busy, 0) << c.what;
        if (c.folder.isEmpty()) {
            EXPECT_EQ(playing(), before) << c.what;
        } else if (!c.newRound) {
            EXPECT_EQ(playing(), "") << c.what;
            EXPECT_EQ(form->File1->ListIndex(), -1) << c.what;
        } else {
            EXPECT_TRUE(playing().startsWith(other + "/")) << c.what;
            // Of the three songs in the folder one is playing, which leaves two in the queue.
            EXPECT_EQ(form->List1->ListCount(), 2) << c.what;
        }
        EXPECT_EQ(state.presetpath[1].isEmpty(), false) << c.what;
        button(1).setValue(false);
        ASSERT_TRUE(form->Dir1->setPath(dir.path()));
    }
}

TEST_F(PresetTest, ASongPresetFromAnotherFolderRebuildsTheQueueWithoutIt) {
    const struct {
        const char* what;
        cantivo::int32 playmode, reverse, continuous;
        QStringList queue;
        QString remaining;
        QString next;
    } cases[] = {
        {"Random", 0, 0, 0, {"Canon.mid", "Etude.mid"}, "2", ""},
        {"continuous", 0, 0, 1, {"Canon.mid", "Dance.mid", "Etude.mid"}, "Continuous", ""},
        {"Reverse Alpha", 1, 1, 0, {"Canon.mid", "Etude.mid"}, "2", "Etude.mid"},
    };
    for (const auto& c : cases) {
        state.playmode = c.playmode;
        state.reverse = c.reverse;
        state.continuous = c.continuous;
        showFolder();
        // The path is taken before the jump, because the song left behind must be the only recent
        // one afterwards; the list is emptied next for that reason.
        const QString left = state.songpath;
        forgetRecentSongs();
        setPreset(2, other, "Dance.mid");
        click(2);
        EXPECT_EQ(playing(), other + "/Dance.mid") << c.what;
        EXPECT_EQ(state.songname, "Dance.mid") << c.what;
        EXPECT_EQ(selected(), "Dance.mid") << c.what;
        // Normally the song jumped to is taken out of the queue, leaving two of three. In
        // continuous mode it stays in, and the caption shows a word in place of the count.
        EXPECT_EQ(rows(*form->List1), c.queue) << c.what;
        EXPECT_EQ(form->Label2->Caption(), "3") << c.what;
        EXPECT_EQ(form->Label4->Caption(), c.remaining) << c.what;
        EXPECT_EQ(recentSongs(), QStringList{left}) << c.what;
        EXPECT_TRUE(button(2).Value()) << c.what;
        EXPECT_EQ(state.busy, 0) << c.what;
        // Only Reverse Alpha has a next song that can be foretold: the queue reads Canon, Etude
        // and is used from its end, so Etude follows.
        if (!c.next.isEmpty()) {
            form->Command9->press();
            EXPECT_EQ(state.songname, c.next) << c.what;
        }
        // The button toggles, so left down it would be released by the next row's click and not
        // pressed.
        button(2).setValue(false);
        ASSERT_TRUE(form->Dir1->setPath(dir.path()));
    }
    state.playmode = 2;
    state.reverse = state.continuous = 0;
    showFolder();
    // Slot 2 still holds Dance.mid from the last row of the loop.
    click(2);
    EXPECT_EQ(playing(), other + "/Dance.mid") << "Manual Select";
}

TEST_F(PresetTest, AMissingFolderClearsThePresetAndBringsBackTheFolderAndSelection) {
    state.playmode = 2;
    showFolder();
    form->File1->setListIndex(1);
    // Read after the row is selected, since selecting a song can start it.
    const QString before = playing();
    const struct {
        const char* what;
        QString folder;
    } cases[] = {
        {"a folder that is gone", dir.filePath("gone")},
        {"a folder that is not a full path", "other"},
        {"a drive that is not there", "/nonexistent-drive/songs"},
    };
    for (const auto& c : cases) {
        // The bare name in the second row matches a folder that exists below the start folder, yet
        // it must be refused because it is not a full path.
        setPreset(7, c.folder, "Canon.mid");
        button(7).setToolTipText("Canon.mid");
        EXPECT_EQ(clickAnswered(7), "Path Not Found for this Preset - Clearing Preset") << c.what;
        EXPECT_EQ(state.presetpath[7], "") << c.what;
        EXPECT_EQ(state.presetfile[7], "") << c.what;
        // This path empties the slot but leaves the tooltip, unlike the clear button, which
        // empties both.
        EXPECT_EQ(button(7).ToolTipText(), "Canon.mid") << c.what;
        EXPECT_FALSE(button(7).Value()) << c.what;
        EXPECT_EQ(form->Dir1->Path(), dir.path()) << c.what;
        EXPECT_EQ(selected(), "Bolero.mid") << c.what;
        EXPECT_EQ(playing(), before) << c.what;
        EXPECT_EQ(state.busy, 0) << c.what;
    }
}

TEST_F(PresetTest, AMissingSongKeepsTheFolderAndPlaysByPlayMode) {
    const struct {
        const char* what;
        cantivo::int32 playmode;
        bool plays;
    } cases[] = {{"Random: a new round there", 0, true}, {"Manual Select: stopped", 2, false}};
    for (const auto& c : cases) {
        state.playmode = c.playmode;
        // The row before ended in the other folder, so each row goes back to the start folder to
        // make the jump a real change.
        ASSERT_TRUE(form->Dir1->setPath(dir.path()));
        form->File1->setListIndex(0);
        setPreset(8, other, "Gone.mid");
        EXPECT_EQ(clickAnswered(8), "File Not Found for this Preset - Setting to path only")
            << c.what;
        EXPECT_EQ(state.presetpath[8], other) << c.what;
        EXPECT_EQ(state.presetfile[8], "") << c.what;
        EXPECT_EQ(form->Dir1->Path(), other) << c.what;
        EXPECT_EQ(playing().startsWith(other + "/"), c.plays) << c.what;
        // Stricter than the line above: in Manual Select the player must be closed, not merely
        // silent.
        EXPECT_EQ(player().Mode() == mci::ModeNotOpen, !c.plays) << c.what;
        EXPECT_EQ(state.busy, 0) << c.what;
    }
}

TEST_F(PresetTest, ASongThatFailsToStartIsReportedByTheStartAndKeepsThePreset) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("broken"));
    // These six bytes lack the header that a MIDI file begins with. As the only song in the
    // folder, it is the one a new random round must try to start.
    ASSERT_TRUE(smf::saveBytes(dir.filePath("broken/Bad.mid"), {'n', 'o', 't', ' ', 'M', 'I'}));
    state.playmode = 0;
    showFolder();
    setPreset(9, dir.filePath("broken"));
    EXPECT_EQ(clickAnswered(9),
              "Error - MCI Device may be in use or file may be corrupt or have been deleted.");
    // The folder itself was found, so the failed start neither clears the slot nor takes the list
    // back.
    EXPECT_EQ(state.presetpath[9], dir.filePath("broken"));
    EXPECT_EQ(form->Dir1->Path(), dir.filePath("broken"));
    EXPECT_EQ(state.busy, 0);
}

TEST_F(PresetTest, ClearAllAsksFirst) {
    for (size_t n = 1; n <= 12; ++n) {
        setPreset(n, other, "Canon.mid");
        button(n).setToolTipText("Canon.mid");
    }
    button(5).setValue(true);
    form->Command8->press();
    testsupport::answerNextModal("No");
    form->Command17->press();
    // After the answer No the last slot stands for all twelve.
    EXPECT_EQ(state.presetpath[12], other);
    EXPECT_EQ(button(12).ToolTipText(), "Canon.mid");

    QString question;
    // Text and title are read while the box is open and joined, so one comparison covers both.
    testsupport::answerNextModal(
        "Yes", {}, [&](QWidget* box) { question = state.dlgtext + "|" + box->windowTitle(); });
    form->Command17->press();
    EXPECT_EQ(question, "Are you sure you want to clear all presets?|Verify Clear All Operation");
    for (size_t n = 1; n <= 12; ++n) {
        EXPECT_EQ(state.presetpath[n], "") << n;
        EXPECT_EQ(state.presetfile[n], "") << n;
        EXPECT_EQ(button(n).ToolTipText(), "") << n;
        EXPECT_FALSE(button(n).Value()) << n;
    }
    EXPECT_EQ(state.presetmode, 1); // the armed store stays armed
}

} // namespace
