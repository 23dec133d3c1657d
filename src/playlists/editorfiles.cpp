// The editor's Save and Open.
#include "playlisteditor.h"

#include "core/playlistdialogs.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"

namespace cantivo {

void Form9::Command4_Click() {
    // An empty playlist gets only a beep and never reaches saveplaylist.
    if (List2->ListCount() == 0) {
        forms::Beep();
        return;
    }
    saveplaylist(CommonDialog1, playlist().entries());
}

void Form9::command5_Click() {
    const PlaylistOpened opened = loadplaylist(CommonDialog1, [this](const QStringList& entries) {
        playlistdisable();
        playlist().replace(entries);
    });
    // Each result but Nothing ends with playlistenable, the counterpart of the playlistdisable
    // that the callback makes before it replaces the entries.
    if (opened != PlaylistOpened::Nothing)
        playlistenable();
}

} // namespace cantivo
