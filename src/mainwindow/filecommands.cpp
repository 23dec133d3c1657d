// Rename and delete of the current song; its note goes with it unless another song of the
// same stem shares it.
#include "filenamefilter.h"
#include "form1.h"
#include "keypreview.h"

#include "core/dialogs.h"
#include "core/fileerrors.h"
#include "core/playback.h"
#include "core/songfiles.h"
#include "core/songnames.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "platform/forms/slider.h"
#include "platform/forms/textbox.h"
#include "platform/fs/fs.h"
#include "state/sharedstate.h"

namespace cantivo {

namespace {

// One of the four song types, whatever the lists show.
bool hassongextension(const QString& name) {
    return !devicetypeof(name).isEmpty();
}

// Moves or deletes the note of a song that has just been renamed or deleted.
void carrynote(const QString& oldsong, const QString& newsong) {
    if (noteshared(oldsong))
        return;
    if (newsong.isEmpty())
        (void)fs::removeFile(notefileof(oldsong));
    else
        (void)fs::renameFile(notefileof(oldsong), notefileof(newsong));
}

} // namespace

void Form1::wireFileCommands() {
    Command18->Click = [this] { Command18_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    Command5->Click = [this] { command5_Click(); };
    Command7->Click = [this] { command7_Click(); };
    Command22->Click = [this] { Command22_Click(); };
    Command23->Click = [this] { Command23_Click(); };
    Command24->Click = [this] { Command24_Click(); };
    new KeyPreview(this, [this](int key) { Form_KeyUp(key); });
}

void Form1::Command18_Click() {
    if (state.busy != 1)
        renamefile();
}

void Form1::Form_KeyUp(int key) {
    if (key == Qt::Key_F2 && state.busy != 1 && Command18->isEnabled())
        renamefile();
}

void Form1::renamefile() {
    if (File1->ListCount() == 0 || File1->ListIndex() < 0)
        return;
    const QString old = File1->List(File1->ListIndex());
    const QString oldext = extensionOf(old);
    // The paths are fixed before the question: timers may change the folder and the
    // selection while it is open.
    const QString folder = Dir1->Path();
    const QString oldpath = pathinfolder(folder, old);
    QString proposal = filenamefromtext(Text1->SelText());
    if (proposal.isEmpty())
        proposal = old;
    if (!hassongextension(proposal))
        proposal += ".mid";
    // The typed name is taken as it is: quotes, colons and the like are legal in names here.
    QString name = txtinput("Rename File To:", "Rename File", proposal);
    if (name.isEmpty())
        return;
    if (!isonefilename(name)) {
        dlgmsg("Error Renaming File - Bad file name or number.", 0, "Error on Rename");
        return;
    }
    if (!hassongextension(name))
        name += oldext;
    const QString newpath = pathinfolder(folder, name);
    const fs::Result renamed = fs::renameFile(oldpath, newpath);
    if (!renamed.ok) {
        dlgmsg(fileerror("Error Renaming File - ", renamed.description), 0, "Error on Rename");
        state.busy = 0;
        state.resumepos = 0;
        playsong();
        return;
    }
    carrynote(oldpath, newpath);
    state.busy = 1;
    refreshfiles();
    state.busy = 0;
    state.userpaused = 0;
    for (int i = 0; i < File1->ListCount(); ++i) {
        if (File1->List(i).toLower() == name.toLower()) {
            state.busy = 1;
            File1->setListIndex(i);
            state.busy = 0;
            state.songname = name;
            state.songpath = newpath;
            return;
        }
    }
    stopsong();
    state.busy = 0;
    state.resumepos = 0;
    playsong();
}

void Form1::Command4_Click() {
    if (state.busy == 1)
        return;
    const bool commandlinemode = state.playmode == 3;
    if (!commandlinemode && File1->ListIndex() < 0)
        return;
    const QString name = commandlinemode ? state.songpath : File1->List(File1->ListIndex());
    if (commandlinemode && name.isEmpty()) {
        dlgmsg("No file to delete!", 0, "Error");
        return;
    }
    // Fixed before the question: a hand-over or a song change while it is open must not turn
    // the delete onto another song.
    const QString song = commandlinemode ? name : pathinfolder(Dir1->Path(), name);
    if (dlgmsg("Are you sure you want to delete " + name + "?", 1, "Please Verify Delete...") != 1)
        return;
    const fs::Result deleted = fs::removeFile(song);
    if (!deleted.ok) {
        dlgmsg(fileerror("Error on Delete - ", deleted.description), 0, "Error on Delete");
        return;
    }
    carrynote(song, QString());
    state.busy = 0;
    stopsong();
    state.userpaused = 0;
    afterdelete(name);
}

void Form1::afterdelete(const QString& name) {
    if (state.playmode == 2) {
        File1->setListIndex(-1);
        refreshfiles();
        if (File1->ListCount() == 0 && state.extended == 1)
            Text1->setText(QString());
        return;
    }
    if (state.playmode == 3) {
        if (List2->ListCount() > 0)
            Command19_Click();
        else
            state.songpath.clear();
        return;
    }
    for (int i = 0; i < List1->ListCount(); ++i) {
        if (List1->List(i) == name) {
            List1->RemoveItem(i);
            break;
        }
    }
    refreshfiles();
    if (File1->ListCount() == 0 && state.extended == 1)
        Text1->setText(QString());
    if (state.resumepos == 0) {
        state.sliderset = 1;
        Slider1->setValue(0);
        state.sliderset = 0;
    }
    playnext();
}

} // namespace cantivo
