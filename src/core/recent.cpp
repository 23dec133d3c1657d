// The recent songs: the last five songs left behind, shown newest first in the tray menu.
#include "platform/convert/filenames.h"
#include "playback.h"
#include "state/sharedstate.h"
#include "trayicon.h"

#include <QAction>

namespace cantivo {

namespace {

// A folder is stored with its closing slash, so "/a/" and "B.mid" join to "/a/b.mid" for the
// comparison, which ignores letter case.
bool alreadyListed(const QString& path) {
    const QString wanted = path.toLower();
    for (size_t i = 1; i <= 5; ++i) {
        if (state.recentdir[i].toLower() + state.recentfile[i].toLower() == wanted)
            return true;
    }
    return false;
}

void showrecentitems() {
    TrayMenuItems* menu = traymenu();
    if (!menu)
        return;
    for (size_t i = 1; i <= 5; ++i) {
        if (state.recentdir[i].isEmpty())
            continue;
        menu->sep1->setVisible(true);
        // Slot 5 goes to mnuSong[1] and slot 1 to mnuSong[5]. With two songs held, the newer
        // stands in mnuSong[4], the older in mnuSong[5].
        QAction* item = menu->mnuSong[6 - i];
        item->setText(convert::shownName(state.recentfile[i]));
        item->setVisible(true);
    }
}

} // namespace

void addrecent() {
    if (state.playmode == 3)
        return;
    // norecent works once: it keeps one song off the list and clears itself.
    if (state.norecent == 1) {
        state.norecent = 0;
        return;
    }
    if (state.songpath.isEmpty() || alreadyListed(state.songpath))
        return;
    // With five songs held the count reaches 6 and goes back to 5; slots 2 to 5 move down by one,
    // which drops the oldest and frees slot 5.
    if (++state.recentcount == 6) {
        state.recentcount = 5;
        for (size_t i = 1; i <= 4; ++i) {
            state.recentdir[i] = state.recentdir[i + 1];
            state.recentfile[i] = state.recentfile[i + 1];
        }
    }
    const qsizetype slash = state.songpath.lastIndexOf(u'/');
    const auto n = static_cast<size_t>(state.recentcount);
    state.recentdir[n] = slash < 0 ? QStringLiteral("/") : state.songpath.left(slash + 1);
    state.recentfile[n] = slash < 0 ? state.songpath : state.songpath.mid(slash + 1);
    if (state.showtray != 0)
        showrecentitems();
}

} // namespace cantivo
