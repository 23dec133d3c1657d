// What a folder change does to playback, and the "Reset List" and "Next" buttons.
#include "form1.h"

#include "core/controlgroup.h"
#include "core/delay.h"
#include "core/playback.h"
#include "core/resetrun.h"
#include "core/songnames.h"
#include "core/timedisplay.h"
#include "media/mci/mmcontrol.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"

namespace cantivo {

namespace {

// Text1 is visible only in the large layout, so it is cleared only there.
void clearSongDisplay(Form1& f) {
    f.Label6->setCaption(QString());
    f.Label13->setCaption(QString());
    f.setCaption(QStringLiteral("Cantivo"));
    if (state.extended == 1)
        f.Text1->setText(QString());
}

// While the list has rows the song's name and path are kept; an empty list leaves no song to refer
// to.
void forgetSongOfEmptyList(const Form1& f) {
    if (f.File1->ListCount() != 0)
        return;
    state.songname.clear();
    state.songpath.clear();
}

} // namespace

// Ignored while loading. In playmodes 0 to 2, addrecent() runs before an empty list clears the
// song's name, so the song being left is still known at that point.
void Form1::filepathchange() {
    if (state.loading == 1)
        return;
    if (state.playmode < 2) {
        clearSongDisplay(*this);
        addrecent();
        resetlist();
        state.userpaused = 0;
        forgetSongOfEmptyList(*this);
    } else if (state.playmode == 2) {
        clearSongDisplay(*this);
        addrecent();
        forgetSongOfEmptyList(*this);
        Label2->setCaption(QString::number(File1->ListCount()));
        Label4->setCaption(QStringLiteral("N/A"));
        stopsong();
        state.userpaused = 0;
    } else if (state.playmode == 3) {
        stopsong();
        state.userpaused = 0;
    }
}

// One button with three effects: it cuts a running delay short, in playmode 2 and above it only
// refreshes the list, and below that it also restarts the queue if there are songs.
void Form1::Command6_Click() {
    if (state.delaying == 1) {
        Timer1->setEnabled(false);
        enddelay();
        return;
    }
    if (state.playmode >= 2) {
        state.busy = 1;
        refreshfiles();
        state.busy = 0;
        return;
    }
    if (state.busy == 1)
        return;
    // busy is held only around the refresh and is back to 0 before resetlist() starts anything.
    state.busy = 1;
    refreshfiles();
    state.busy = 0;
    if (File1->ListCount() != 0) {
        state.userpaused = 0;
        resetlist();
    }
}

void Form1::Command9_Click() {
    state.userpaused = 0;
    if (state.playmode == 3 || state.switching == 1 || resetrunning())
        return;
    // For a MIDI song or an empty list, "Next" needs a player that is stopped, playing or paused.
    // In any other mode it goes on only if the last start failed.
    if (isMidiSong(state.songname) || File1->ListCount() == 0) {
        const std::int32_t mode = MMControl1->Mode();
        if (mode != mci::ModeStopped && mode != mci::ModePlaying && mode != mci::ModePaused &&
            !laststartfailed())
            return;
        enablecontrols(1);
    }
    if (state.playmode == 2) {
        // With 5 rows, index 4 is the last and ends here. With no selection the index is -1, so
        // the step below goes to row 0.
        if (File1->ListCount() == 0 || File1->ListIndex() == File1->ListCount() - 1)
            return;
        stopblink();
        // norecent at 1 skips a single entry: it is cleared right after, so the next press records
        // its song again.
        if (state.norecent != 1)
            addrecent();
        state.norecent = 0;
        // The row below the selected one, the first when none is; its click starts it.
        File1->setListIndex(File1->ListIndex() + 1);
        return;
    }
    // Playmodes below 2 take the next song from the queue in List1, so an empty queue leaves the
    // current song playing.
    if (List1->ListCount() == 0)
        return;
    if (state.norecent != 1)
        addrecent();
    state.norecent = 0;
    playnext();
}

} // namespace cantivo
