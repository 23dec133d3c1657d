// "OK" and the play queue: which changes start a new pass, which empty the queue, and the base
// mode switch in both directions.
#include "optionsfixture.h"

#include "platform/filelists/dirlistbox.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "support/qtprinters.h"

#include <functional>

namespace {

using cantivo::Form2;
using cantivo::state;
using testsupport::OptionsTest;
using testsupport::ThreeSongs;

using Change = std::function<void(Form2&)>;

// Each case starts a pass, changes one thing in the dialog and presses OK. What counts is whether
// exactly one new song start follows, or none with the old song still playing.
TEST_F(OptionsTest, OkRestartsTheQueueOnlyWhenTheModeOrTheListChanged) {
    const struct {
        const char* what;
        // As the captions in the cases show, play mode 0 is Random, 1 is Alpha and -1 is Preview;
        // reverse 1 turns Alpha round.
        cantivo::int32 playmode, reverse;
        Change change;
        // Empty: no new pass; "*": a new pass whose first song is any of the three.
        QString firstSong;
        cantivo::int32 playmodeAfter;
        QString modeCaption; // empty: unchanged
    } cases[] = {
        {"nothing changed", 0, 0, [](Form2&) {}, "", 0, ""},
        {"Alpha chosen", 0, 0, [](Form2& d) { d.Option2->setValue(true); }, "Aria.mid", 1,
         "Forward Alpha"},
        {"reverse box checked in Alpha", 1, 0, [](Form2& d) { d.Check7->setValue(1); }, "Canon.mid",
         1, "Reverse Alpha"},
        {"reverse box flipped in Random", 0, 0, [](Form2& d) { d.Check7->setValue(1); }, "*", 0,
         "Random Playback"},
        {"Random chosen", 1, 0, [](Form2& d) { d.Option1->setValue(true); }, "*", 0,
         "Random Playback"},
        {"Preview chosen", 0, 0, [](Form2& d) { d.Option6->setValue(true); }, "*", -1,
         "Preview Mode"},
        {"continuous play alone", 1, 0, [](Form2& d) { flip(d.Check6); }, "Aria.mid", 1, ""},
        {"lower case alone", 1, 0, [](Form2& d) { flip(d.Check12); }, "Aria.mid", 1,
         "Forward Alpha"},
        {"media types alone", 1, 1, [](Form2& d) { flip(d.Check9); }, "Canon.mid", 1,
         "Reverse Alpha"},
        {"tooltips and beeps only", 1, 0,
         [](Form2& d) {
             flip(d.Check14);
             flip(d.Check15);
         },
         "", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the pass starts and before the dialog opens, so that both work with the
        // direction of this case.
        state.reverse = c.reverse;
        // This also forgets what was shown so far, so the starts counted below come from OK alone.
        playing(c.playmode);
        const QString before = form->MMControl1->FileName();
        // Read before the dialog opens, because a case with an empty caption expects this text to
        // be left as it is.
        const QString captionBefore = form->Label10->Caption();
        c.change(open());
        ok();
        EXPECT_FALSE(dialog().Loaded());
        EXPECT_EQ(state.playmode, c.playmodeAfter);
        EXPECT_EQ(form->Label10->Caption(),
                  c.modeCaption.isEmpty() ? captionBefore : c.modeCaption);
        if (c.firstSong.isEmpty()) {
            EXPECT_TRUE(starts().empty()) << startedNames().join(", ").toStdString();
            EXPECT_EQ(form->MMControl1->FileName(), before);
            EXPECT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
        } else {
            ASSERT_EQ(starts().size(), 1u);
            // Alpha has a fixed first song, Aria.mid forward and Canon.mid in reverse. A random
            // order has none, so there the single start is all that can be checked.
            if (c.firstSong != "*") {
                EXPECT_EQ(startedNames().front(), c.firstSong);
            }
        }
        // The shared state outlasts a case and flip() works from the current value: a 1 left in
        // continuous would make a later flip switch it off. The tooltips and beeps are not put
        // back, which disturbs no other case because theirs is the last.
        state.continuous = 0;
        state.allowwav = 0;
        state.lowercase = 1;
    }
}

// Going to Manual Select drops the songs still waiting but does not touch the one that is playing.
TEST_F(OptionsTest, ManualSelectEmptiesTheQueueAndTheSongPlaysOn) {
    const struct {
        const char* what;
        cantivo::int32 playmode;
        Change change;
    } cases[] = {
        {"Manual chosen in Alpha", 1, [](Form2& d) { d.Option3->setValue(true); }},
        {"Manual chosen with continuous play", 0,
         [](Form2& d) {
             // Continuous play alone starts a new pass in Alpha. Chosen together with Manual
             // Select it must not, since that mode has no queue to restart.
             flip(d.Check6);
             d.Option3->setValue(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        playing(c.playmode);
        // A random pass may begin with any song, so its name is read here and not assumed.
        const QString song = form->MMControl1->FileName();
        c.change(open());
        ok();
        EXPECT_EQ(state.playmode, 2);
        EXPECT_EQ(form->Label10->Caption(), "Manual Select");
        // The folder still lists its three songs. Label4, which shows how many are left in a pass,
        // has nothing to count and says "N/A".
        EXPECT_EQ(form->Label2->Caption(), "3");
        EXPECT_EQ(form->Label4->Caption(), "N/A");
        EXPECT_EQ(form->List1->ListCount(), 0);
        EXPECT_TRUE(starts().empty());
        EXPECT_EQ(form->MMControl1->FileName(), song);
        EXPECT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
        state.continuous = 0;
    }
}

TEST_F(OptionsTest, ContinuousPlayAloneDoesNothingMoreInManualSelect) {
    // Rows count from 0, so row 1 is Bolero.mid, and selecting it plays it.
    form->File1->setListIndex(1);
    ASSERT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
    // Without this the start caused by the selection would count as one caused by OK.
    shown.clear();
    flip(open().Check6);
    ok();
    EXPECT_EQ(state.continuous, 1);
    EXPECT_EQ(state.playmode, 2);
    EXPECT_TRUE(starts().empty());
    EXPECT_TRUE(form->MMControl1->FileName().endsWith("Bolero.mid"));
}

// Two recent songs to forget.
class BaseModeTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        state.recentcount = 2;
        state.recentdir[1] = state.recentdir[2] = dir.path() + "/";
        state.recentfile[1] = "Aria.mid";
        state.recentfile[2] = "Canon.mid";
    }
    // Looks at all five slots and not just the two filled in SetUp, so leftovers behind a count of
    // 0 are found too.
    void expectRecentSongsForgotten() {
        EXPECT_EQ(state.recentcount, 0);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_TRUE(state.recentdir[static_cast<size_t>(i)].isEmpty()) << i;
            EXPECT_TRUE(state.recentfile[static_cast<size_t>(i)].isEmpty()) << i;
        }
    }
};

// The song list in playlist mode, listing two songs of the test's folder.
class PlaylistListed : public BaseModeTest {
protected:
    // Sets up playlist mode by hand, without going through the dialog. Bolero.mid is left out on
    // purpose: two rows mean the playlist is still listed, three mean the folder is.
    void SetUp() override {
        BaseModeTest::SetUp();
        state.playmode = 1;
        state.playlistmode = 1;
        form->applyPlaylistArrangement();
        // The base fixture has already listed the folder, so its three rows must go first.
        form->File1->Clear();
        for (const QString& name : {QStringLiteral("Aria.mid"), QStringLiteral("Canon.mid")}) {
            form->File1->AddItem(name);
            // Each row of File1 has a partner in List3 made of the name, a bar and the folder with
            // its closing slash, such as "Aria.mid|/songs/".
            form->List3->AddItem(name + "|" + dir.path() + "/");
        }
    }
};

TEST_F(PlaylistListed, MediaTypesChangedAsksToRecreateThePlaylist) {
    flip(open().Check9);
    QString message;
    // Set up before OK, because the message box is modal and holds OK until it is answered. The
    // title stays empty if no box appears, and the check below then fails.
    testsupport::answerNextModal("OK", {}, [&](QWidget* box) { message = box->windowTitle(); });
    ok();
    EXPECT_EQ(message, "Playlist Mode");
    EXPECT_EQ(state.allowwav, 1);
    // The message is all that happens: the playlist keeps its two rows and no song starts.
    EXPECT_EQ(form->File1->ListCount(), 2);
    EXPECT_TRUE(starts().empty());
}

TEST_F(PlaylistListed, FolderBasedListsTheFolderAgainAndRestartsTheQueue) {
    open().Option10->setValue(true);
    ok();
    EXPECT_EQ(state.playlistmode, 0);
    EXPECT_EQ(rows(*form->File1), ThreeSongs);
    // The playlist rows stay.
    EXPECT_EQ(form->List3->ListCount(), 2);
    EXPECT_TRUE(form->Dir1->Visible());
    EXPECT_FALSE(form->Command13->Visible());
    // Play mode 1 is forward Alpha, so the new pass over the folder begins with Aria.mid and
    // leaves two songs waiting, the "2" in Label4.
    ASSERT_EQ(startedNames(), QStringList{"Aria.mid"});
    EXPECT_EQ(form->Label4->Caption(), "2");
    expectRecentSongsForgotten();
}

TEST_F(PlaylistListed, FolderBasedInManualSelectEmptiesTheQueue) {
    // Changed before the dialog opens. The folder is listed again as in the test above, but in
    // this mode no pass follows.
    state.playmode = 2;
    open().Option10->setValue(true);
    ok();
    EXPECT_EQ(rows(*form->File1), ThreeSongs);
    EXPECT_EQ(form->List1->ListCount(), 0);
    EXPECT_EQ(form->Label4->Caption(), "N/A");
    EXPECT_TRUE(starts().empty());
    expectRecentSongsForgotten();
}

TEST_F(BaseModeTest, PlaylistBasedStopsTheSongAndEmptiesEveryList) {
    playing(1);
    // This row lets the test see List3 being emptied. In the other direction, from playlist to
    // folder, the rows stay.
    form->List3->AddItem("Old.mid|/elsewhere/");
    open().Option11->setValue(true);
    ok();
    EXPECT_EQ(state.playlistmode, 1);
    // Unlike a change to Manual Select, this switch also stops the song that is playing.
    EXPECT_NE(form->MMControl1->Mode(), mci::ModePlaying);
    EXPECT_EQ(form->File1->ListCount(), 0);
    EXPECT_EQ(form->List1->ListCount(), 0);
    EXPECT_EQ(form->List3->ListCount(), 0);
    // Both labels go blank here, and do not show "0" or "N/A".
    EXPECT_EQ(form->Label2->Caption(), "");
    EXPECT_EQ(form->Label4->Caption(), "");
    EXPECT_FALSE(form->Dir1->Visible());
    EXPECT_TRUE(form->Command13->Visible());
    EXPECT_TRUE(starts().empty());
    expectRecentSongsForgotten();
}

} // namespace
