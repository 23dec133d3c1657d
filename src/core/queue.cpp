// The play queue: a new pass through the song list, and the choice and start of the next song.
#include "form1base.h"
#include "playback.h"
#include "random.h"
#include "slidertostart.h"
#include "songfiles.h"
#include "songnames.h"
#include "state/sharedstate.h"
#include "timedisplay.h"

#include "media/mci/mmcontrol.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"

#include <algorithm>

namespace cantivo {

namespace {

bool reverseAlpha() {
    return state.playmode == 1 && state.reverse == 1;
}

// listpos as an index into a queue of n rows (n > 0). Rows removed behind the walk's back
// (a song deleted during continuous play) can leave it past either end.
int32 queueIndex(int32 n) {
    if (state.listpos >= n)
        state.listpos = state.continuous == 1 && !reverseAlpha() ? 0 : n - 1;
    if (state.listpos < 0)
        state.listpos = reverseAlpha() ? n - 1 : 0;
    return state.listpos;
}

void stepListpos(int32 n) {
    if (reverseAlpha()) {
        if (--state.listpos < 0)
            state.listpos = n - 1;
    } else if (++state.listpos > n - 1) {
        state.listpos = 0;
    }
}

// Selects the first row of the song list that begins with name (letter case counts).
void selectRowOf(Form1Base& f, const QString& name) {
    for (int i = 0; i < f.File1->ListCount(); ++i) {
        if (f.File1->List(i).startsWith(name)) {
            f.File1->setListIndex(i);
            return;
        }
    }
}

} // namespace

void resetlist() {
    Form1Base& f = form1();
    if (state.playlistmode != 1)
        addrecent();
    state.userpaused = 0;
    state.listpos = 0;
    resetled();
    f.List1->Clear();
    // Queued entries sort as the song list does: by name first, then by folder.
    f.List1->setSortKind(state.playlistmode == 1 ? forms::SortKind::PlaylistEntry
                                                 : forms::SortKind::Text);
    const forms::ListBox& source = state.playlistmode == 1 ? *f.List3 : *f.File1;
    for (int i = 0; i < f.File1->ListCount() && i < source.ListCount(); ++i)
        f.List1->AddItem(source.List(i));
    if (reverseAlpha())
        state.listpos = f.List1->ListCount() - 1;
    playnext();
}

void playnext() {
    Form1Base& f = form1();
    stopsong();
    f.Label2->setCaption(QString::number(f.File1->ListCount()));
    f.Label4->setCaption(state.continuous == 0 ? QString::number(f.List1->ListCount())
                                               : QStringLiteral("Continuous"));
    if (f.List1->ListCount() == 0 || f.File1->ListCount() == 0)
        return;

    const int32 n = f.List1->ListCount();
    const int32 k =
        state.playmode == 0 ? std::min(static_cast<int32>(Rnd() * n), n - 1) : queueIndex(n);
    if (state.continuous == 1 && state.playmode != 0)
        stepListpos(n);
    if (state.continuous == 0 && reverseAlpha())
        state.listpos = n - 2;
    const QString s = f.List1->List(k);
    const qsizetype bar = s.indexOf(u'|');
    state.songname = state.playlistmode == 1 && bar >= 0 ? s.left(bar) : s;
    if (state.continuous == 0)
        f.List1->RemoveItem(k);
    f.Label2->setCaption(QString::number(f.File1->ListCount()));
    if (state.continuous == 0)
        f.Label4->setCaption(QString::number(f.List1->ListCount()));

    state.busy = 1;
    f.MMControl1->setEnabled(false);
    selectRowOf(f, state.songname);
    const int row = f.File1->ListIndex();
    state.songname = row < 0 ? QString() : f.File1->List(row);
    forms::DoEvents();
    const QString folder =
        state.playlistmode == 1 ? (bar >= 0 ? s.mid(bar + 1) : QString()) : f.Dir1->Path();
    state.songpath = pathinfolder(folder, state.songname);
    slidertostart();
    state.busy = 0;
    state.switching = 1;
    if (isMidiSong(state.songname))
        resetseq();
    playsong();
    state.switching = 0;
    f.MMControl1->setEnabled(true);
}

} // namespace cantivo
