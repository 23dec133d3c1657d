// The playlist buttons of playlist mode: the playlist editor and "Open a Playlist".
#include "form1.h"

#include "core/linkedplaylist.h"
#include "core/playback.h"
#include "core/playlistdialogs.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "playlists/playlisteditor.h"

namespace cantivo {

void Form1::Command13_Click() {
    stopsong();
    form9().ShowModal();
}

void Form1::Command20_Click() {
    // The play queue keeps its songs until the restart below.
    const PlaylistOpened opened = loadplaylist(CMDialog1, [this](const QStringList& entries) {
        LinkedPlaylist(*File1, *List3).replace(entries);
    });
    if (opened != PlaylistOpened::Whole)
        return;
    Label2->setCaption(QString::number(File1->ListCount()));
    if (state.playmode < 2) {
        forms::DoEvents();
        resetlist();
    }
}

} // namespace cantivo
