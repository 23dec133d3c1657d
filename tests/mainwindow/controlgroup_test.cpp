/*
 * Checks that the controls of the main window which must not be used together are switched off and
 * on as one group. The fixture hands the group out as plain widget pointers, so a test can walk it
 * in one loop and pick out the file commands where their result differs. The tests call the
 * control functions directly, then read the outcome from the widgets' enabled state, the selected
 * row, the find box and the busy flags in the shared state.
 */
#include "songlistfixture.h"

#include "core/controlgroup.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/textbox.h"
#include "platform/forms/togglebutton.h"
#include "support/qtprinters.h"

#include <vector>

namespace {

using cantivo::state;
using testsupport::SongListTest;

class ControlGroupTest : public SongListTest {
protected:
    // The fifteen controls of the group, the four file commands among them.
    std::vector<QWidget*> group() const {
        return {form->Command1, form->Command6, form->Command4,  form->Command18, form->Command24,
                form->Command5, form->Command8, form->Command15, form->Command16, form->Command17,
                form->File1,    form->Dir1,     form->Drive1,    form->Frame2,    form->SSCommand1};
    }
    // These stay off in playlist mode. They are members of group() as well, so isFileCommand can
    // tell them apart during a walk over it.
    std::vector<QWidget*> fileCommands() const {
        return {form->Command4, form->Command18, form->Command24, form->Command5};
    }
    static bool isFileCommand(QWidget* w, const std::vector<QWidget*>& commands) {
        return std::find(commands.begin(), commands.end(), w) != commands.end();
    }
};

TEST_F(ControlGroupTest, DisableSwitchesTheGroupOffOnce) {
    cantivo::disablecontrols();
    for (QWidget* w : group())
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(form->preset[1]->isEnabled()); // inside the Presets frame
    // The find box text2 has to stay usable, because typing in it is what switches the group off.
    for (QWidget* w : std::initializer_list<QWidget*>{form->Command9, form->Command2, form->text2,
                                                      form->Command3, form->Command7})
        EXPECT_TRUE(w->isEnabled());
    // The group counts as off while Options is off: a second call touches nothing.
    form->Command6->setEnabled(true);
    // Command6 would go off again here if the call walked the group a second time.
    cantivo::disablecontrols();
    EXPECT_TRUE(form->Command6->isEnabled());
}

TEST_F(ControlGroupTest, EnableBringsTheGroupBackAndReselectsTheCurrentSong) {
    state.lowercase = 1;
    showSongs({"abc.mid", "SONG.MID", "zed.mid"});
    state.songname = "song.MID";
    cantivo::disablecontrols();
    // The text is the beginning of zed.mid, so ending on Song.mid shows that the current song
    // decides the row, not the search.
    form->text2->QLineEdit::setText("ze");
    cantivo::enablecontrols(0);
    for (QWidget* w : group())
        EXPECT_TRUE(w->isEnabled());
    // The file, the current song and the row differ in case here, so the lookup has to ignore it.
    EXPECT_EQ(form->File1->ListIndex(), rowOf("Song.mid"));
    EXPECT_TRUE(starts().empty()); // selected, not started
    EXPECT_EQ(form->text2->Text(), "");
    EXPECT_EQ(state.busy, 0);
    EXPECT_EQ(state.text2busy, 0);
}

TEST_F(ControlGroupTest, EnableLeavesTheSelectionAloneWhenAskedOrWhenTheGroupIsOn) {
    showSongs({"abc.mid", "song.mid"});
    state.songname = "song.mid";
    // With busy raised, the change of row does not start the song as a click would.
    state.busy = 1;
    form->File1->setListIndex(0);
    state.busy = 0;
    // On an enabled group only the find box is emptied.
    form->text2->QLineEdit::setText("a");
    // The current song is in the other row, so a reselection would show as a changed index.
    cantivo::enablecontrols(0);
    EXPECT_EQ(form->text2->Text(), "");
    EXPECT_EQ(form->File1->ListIndex(), 0);
    // noselect keeps the row that is selected.
    cantivo::disablecontrols();
    cantivo::enablecontrols(1);
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_EQ(form->File1->ListIndex(), 0);
    EXPECT_TRUE(starts().empty());
}

TEST_F(ControlGroupTest, InPlaylistModeTheFileCommandsStayOff) {
    state.playlistmode = 1;
    // The round trip below must leave these off, although it turns the rest of the group back on.
    for (QWidget* w : fileCommands())
        w->setEnabled(false);
    cantivo::disablecontrols();
    cantivo::enablecontrols(0);
    for (QWidget* w : group())
        EXPECT_EQ(w->isEnabled(), !isFileCommand(w, fileCommands()))
            << w->metaObject()->className();
}

TEST_F(ControlGroupTest, TheFolderListsAloneGoOffAndOn) {
    cantivo::dirdisable();
    // Walking the whole group also shows that no other member goes off with the two folder lists.
    for (QWidget* w : group())
        EXPECT_EQ(w->isEnabled(), w != form->Dir1 && w != form->Drive1);
    cantivo::direnable();
    EXPECT_TRUE(form->Dir1->isEnabled());
    EXPECT_TRUE(form->Drive1->isEnabled());
}

} // namespace
