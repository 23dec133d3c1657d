// "Kill Note Files" and "Kill Vol.Settings Files": every note or remembered-volume file of the
// main window's current folder goes.
#include "optionsdialog.h"

#include "core/dialogs.h"
#include "core/form1base.h"
#include "core/noteswindow.h"
#include "core/songfiles.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/fs/fs.h"

namespace cantivo {

namespace {

struct Deletion {
    fs::Result listing;
    int failed = 0;
};

// Deletes the files of the folder (not of its subfolders) whose names end in the extension,
// letter case aside.
Deletion deleteAllOfType(const QString& folder, const QString& extension) {
    Deletion out;
    QStringList names;
    out.listing = fs::listFiles(folder, names);
    for (const QString& name : names) {
        if (name.endsWith(extension, Qt::CaseInsensitive) &&
            !fs::removeFile(pathinfolder(folder, name)).ok)
            ++out.failed;
    }
    return out;
}

QString notDeletedMessage(int failed) {
    return failed == 1 ? QStringLiteral("1 file could not be deleted.")
                       : QStringLiteral("%1 files could not be deleted.").arg(failed);
}

} // namespace

void Form2::killsidefiles(const QString& extension, const QString& question) {
    if (state.playlistmode == 1) {
        dlgmsg("This command only works in the folder-based mode.  Switch to that mode and try "
               "again.",
               0, "Error");
        return;
    }
    if (dlgmsg(question, 1, "Please verify...") != 1)
        return;
    // An open note is saved as its window closes, and may then be deleted with the others.
    if (extension == QLatin1String(".nte"))
        closenoteswindow();
    const Deletion done = deleteAllOfType(form1().Dir1->Path(), extension);
    if (!done.listing.ok)
        dlgmsg("The folder could not be read - " + done.listing.description + ".", 0, "Error");
    else if (done.failed > 0)
        dlgmsg(notDeletedMessage(done.failed), 0, "Error");
    else
        dlgmsg("Deletion Complete.", 0, "Done.");
}

void Form2::command5_Click() {
    killsidefiles(".nte",
                  "You are about to kill all notes you have entered ('Note...' button on the main "
                  "screen) for files in the current directory.  This will delete all '.nte' "
                  "files.  Are you sure you want to continue?");
}

void Form2::Command6_Click() {
    killsidefiles(".vol",
                  "You are about to kill all volume settings you have saved ('RemVol' button on "
                  "the main screen) for files in the current directory.  This will delete all "
                  "'.vol' files.  Are you sure you want to continue?");
}

} // namespace cantivo
