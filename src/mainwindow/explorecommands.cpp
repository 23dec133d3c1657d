// The current song's folder in the file manager, its note and the move dialog. Folders are
// opened as file URLs by the desktop, never through a shell, and the program's own working
// folder never changes.
#include "form1.h"

#include "core/dialogs.h"
#include "core/noteswindow.h"
#include "dialogs/movedialog.h"
#include "platform/convert/filenames.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/listbox.h"
#include "state/sharedstate.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace cantivo {

namespace {

// The folder of the current song: everything before the last "/", or the root.
QString songfolder() {
    const QString folder =
        state.songpath.left(std::max<qsizetype>(0, state.songpath.lastIndexOf(u'/')));
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

// The folder's URL from its bytes, so that a name that is not UTF-8 reaches the file manager
// as it is stored.
void explore(const QString& folder) {
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QString::fromLatin1(convert::nameToBytes(folder).toPercentEncoding("/")),
                QUrl::TolerantMode);
    QDesktopServices::openUrl(url);
}

// The song's folder, or with no current song the program's own current folder, after saying so.
void exploresongfolder() {
    if (state.songpath.isEmpty()) {
        dlgmsg("No file playing - using current directory.", 0, "No File");
        explore(QDir::currentPath());
        return;
    }
    explore(songfolder());
}

} // namespace

void Form1::command5_Click() {
    if (File1->ListIndex() >= 0) {
        form6().showforcurrentsong();
    } else if (state.playmode == 3) {
        if (!state.songpath.isEmpty())
            form6().showforcurrentsong();
        else
            dlgmsg("No file to move!", 0, "Error");
    }
}

void Form1::command7_Click() {
    if (File1->ListIndex() >= 0)
        reopennoteswindow();
}

void Form1::Command22_Click() {
    exploresongfolder();
}

void Form1::Command23_Click() {
    exploresongfolder();
}

void Form1::Command24_Click() {
    explore(Dir1->Path());
}

} // namespace cantivo
