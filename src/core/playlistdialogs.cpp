#include "playlistdialogs.h"

#include "dialogs.h"
#include "playlistfile.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/runtime.h"
#include "platform/fs/fs.h"

namespace cantivo {

namespace {

// The settings of the dialog before each use: the read-only box hidden, long names, and no
// overwrite question of the dialog's own.
void prepare(forms::CommonDialog& dialog) {
    dialog.setDefaultExt(QStringLiteral(".lst"));
    dialog.setFlags(0x200004);
    dialog.setFilter(QStringLiteral("Playlist Files (*.lst)|*.lst|All Files (*.*)|*.*"));
}

} // namespace

void saveplaylist(forms::CommonDialog& dialog, const QStringList& entries) {
    prepare(dialog);
    if (!dialog.ShowSave())
        return;
    const QString path = dialog.FileName();
    if (path.isEmpty())
        return;
    // The existence test opens the file for reading: a file that cannot be read counts as
    // absent, and then fails to be written.
    if (fs::canOpenForReading(path)) {
        forms::DoEvents();
        if (dlgmsg(QStringLiteral("File Exists - Overwrite it?"), 1,
                   QStringLiteral("Verify Save")) == 0)
            return;
    }
    if (!fs::writeFile(path, playlistcontents(entries)).ok) {
        dlgmsg(QStringLiteral("Error Saving Playlist"), 0, QStringLiteral("Error"));
        return;
    }
    dlgmsg(QStringLiteral("Playlist Saved Successfully!"), 0, QStringLiteral("Save Complete"));
}

PlaylistOpened loadplaylist(forms::CommonDialog& dialog,
                            const std::function<void(const QStringList&)>& fill) {
    prepare(dialog);
    if (!dialog.ShowOpen())
        return PlaylistOpened::Nothing;
    const QString path = dialog.FileName();
    if (path.isEmpty()) {
        dlgmsg(QStringLiteral("Please Provide a Filename to Load."), 0, QStringLiteral("Error"));
        return PlaylistOpened::Nothing;
    }
    const PlaylistRead read = readplaylist(path);
    switch (read.outcome) {
    case PlaylistRead::Outcome::Loaded:
        fill(read.entries);
        return PlaylistOpened::Whole;
    case PlaylistRead::Outcome::PartlyLoaded:
        fill(read.entries);
        dlgmsg(QStringLiteral("Error Loading Playlist"), 0, QStringLiteral("Error"));
        return PlaylistOpened::Part;
    case PlaylistRead::Outcome::InvalidHeader:
        dlgmsg(QStringLiteral("Invalid Playlist"), 0, QStringLiteral("Error"));
        return PlaylistOpened::Nothing;
    case PlaylistRead::Outcome::Failed:
        break;
    }
    dlgmsg(QStringLiteral("Error Loading Playlist"), 0, QStringLiteral("Error"));
    return PlaylistOpened::Nothing;
}

} // namespace cantivo
