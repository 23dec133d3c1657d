// The preset buttons: arming a store or a clear, the blinking frame caption, and the click on
// a preset, which stores, clears or jumps to its folder or song.
#include "form1.h"

#include "core/dialogs.h"
#include "core/playback.h"
#include "core/presets.h"
#include "core/songfiles.h"
#include "dialogs/presetsviewer.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/timer.h"
#include "platform/forms/togglebutton.h"
#include "platform/fs/fs.h"
#include "state/sharedstate.h"

#include <QDir>

namespace cantivo {

namespace {

// Shared by arm() and Timer2_Timer, so the blink returns to the colour the arming showed first.
const QColor StoreColour(255, 0, 0);
const QColor ClearColour(0, 255, 0);

// Mode, blink timer and caption colour go together: with the timer still running, the next tick
// would change the white caption again.
void disarm(Form1& f) {
    state.presetmode = 0;
    f.Timer2->setEnabled(false);
    f.Frame2->setForeColor(Qt::white);
}

// "M +" and "M -": either button disarms what is armed, else arms its own action.
void arm(Form1& f, int32 mode, const QColor& colour) {
    if (state.presetmode != 0) {
        disarm(f);
        return;
    }
    state.presetmode = mode;
    f.Frame2->setForeColor(colour);
    f.Timer2->setEnabled(true);
    releasepresets();
}

// The folder is stored in every case, the file only when a row is selected and presetpathonly is
// not 1. An empty presetfile is what later makes usepreset() treat it as a folder preset.
void storepreset(Form1& f, size_t n) {
    disarm(f);
    state.presetpath[n] = f.Dir1->Path();
    if (f.File1->ListCount() == 0 || f.File1->ListIndex() < 0 || state.presetpathonly == 1) {
        state.presetfile[n].clear();
        return;
    }
    state.presetfile[n] = f.File1->List(f.File1->ListIndex());
    f.preset[n]->setToolTipText(state.presetfile[n]);
}

void clearpreset(Form1& f, size_t n) {
    disarm(f);
    // An empty path marks a preset as unused, and usepreset() ignores such a preset.
    state.presetpath[n].clear();
    state.presetfile[n].clear();
    f.preset[n]->setToolTipText(QString());
    releasepresets();
}

// Where the lists stood before a preset was used.
struct Before {
    // Used to put the lists back when the preset's folder is missing, and to tell whether the
    // preset changed the folder at all.
    QString folder;
    QString drive;
    int selection;
};

// Shows the preset's folder; false when it cannot be shown (missing, on a drive that is gone,
// or not a full path).
bool showpresetfolder(Form1& f, const QString& folder) {
    // A relative path would depend on the program's current directory, so it counts as a folder
    // that cannot be shown.
    if (!QDir::isAbsolutePath(folder))
        return false;
    // The drive is switched before the folder. Whether the folder could be set decides the result.
    f.Drive1->setDrive(folder);
    return f.Dir1->setPath(folder);
}

void missingfolder(Form1& f, size_t n, const Before& before) {
    dlgmsg(QStringLiteral("Path Not Found for this Preset - Clearing Preset"), 0,
           QStringLiteral("Error"));
    state.presetpath[n].clear();
    state.presetfile[n].clear();
    // Drive, folder and selection are restored in this order, the row last because it belongs to
    // the restored folder's list. busy stays 1 until all three are back.
    f.Drive1->setDrive(before.drive);
    (void)f.Dir1->setPath(before.folder);
    f.File1->setListIndex(before.selection);
    state.busy = 0;
    releasepresets();
}

void missingfile(Form1& f, size_t n, const Before& before) {
    dlgmsg(QStringLiteral("File Not Found for this Preset - Setting to path only"), 0,
           QStringLiteral("Error"));
    state.presetfile[n].clear();
    // The preset's folder is already on show. If it is the folder from before, playback goes on
    // untouched; otherwise the queue restarts from the new folder, or playback stops when that
    // folder has no songs or playmode is 2.
    if (f.Dir1->Path() != before.folder) {
        if (f.File1->ListCount() != 0 && state.playmode < 2)
            resetlist();
        else
            stopsong();
    }
    state.busy = 0;
}

void folderpreset(Form1& f, const Before& before) {
    state.busy = 0;
    // A preset for the folder already shown changes nothing, so the current song plays on.
    if (f.Dir1->Path() == before.folder)
        return;
    if (state.playmode == 2) {
        stopsong();
        f.File1->setListIndex(-1);
        return;
    }
    resetlist();
}

// A new queue of the folder's songs, without the preset's song unless nothing leaves it.
void refillqueue(Form1& f) {
    f.List1->Clear();
    // Names are compared in lower case, so a difference in case alone does not leave the preset's
    // song in the queue. With songs a, b and c and a preset for b, the queue is a and c: Label2
    // shows 3 and Label4 shows 2.
    const QString song = state.songname.toLower();
    for (int i = 0; i < f.File1->ListCount(); ++i) {
        if (state.continuous == 1 || f.File1->List(i).toLower() != song)
            f.List1->AddItem(f.File1->List(i));
    }
    // Playing in reverse in playmode 1 starts at the last row, so a queue of 2 starts at position
    // 1. Otherwise it starts at 0.
    state.listpos = state.reverse == 1 && state.playmode == 1 ? f.List1->ListCount() - 1 : 0;
    f.Label2->setCaption(QString::number(f.File1->ListCount()));
    f.Label4->setCaption(state.continuous == 1 ? QStringLiteral("Continuous")
                                               : QString::number(f.List1->ListCount()));
}

void songpreset(Form1& f, size_t n, const Before& before) {
    const QString path = pathinfolder(state.presetpath[n], state.presetfile[n]);
    if (!fs::canOpenForReading(path)) {
        missingfile(f, n, before);
        return;
    }
    // Called while songname still holds the song being left; the next lines overwrite it.
    addrecent();
    state.songname = state.presetfile[n];
    state.songpath = path;
    // Selecting a row can act like a click that starts it, as Command9_Click relies on, and busy
    // is still 1 here. If no row matches, the selection stays as it was.
    for (int i = 0; i < f.File1->ListCount(); ++i) {
        if (f.File1->List(i) == state.songname)
            f.File1->setListIndex(i);
    }
    // Within the same folder the queue keeps its songs and position. Playmode 2 goes by the
    // selected row of File1, so it gets no new queue.
    if (state.playmode != 2 && f.Dir1->Path() != before.folder)
        refillqueue(f);
    // switching covers both the stop and the start, so Command9_Click ignores "Next" meanwhile.
    // busy is set once more just before playsong(), so it is 1 there whatever the calls before it
    // did.
    state.switching = 1;
    stopsong();
    resetseq();
    state.busy = 1;
    playsong();
    state.switching = 0;
    state.busy = 0;
}

void usepreset(Form1& f, size_t n) {
    // An unused preset, work in progress or the compact window's playmode 3 refuses the click, and
    // the button is released again.
    if (state.presetpath[n].isEmpty() || state.busy == 1 || state.loading == 1 ||
        state.playmode == 3) {
        releasepresets();
        return;
    }
    // From here each way out has to set busy back to 0: missingfolder(), folderpreset(),
    // missingfile() and the end of songpreset() do so. A path that forgot it would leave the
    // status report idle and the presets refusing clicks.
    state.busy = 1;
    const Before before{f.Dir1->Path(), f.Drive1->Drive(), f.File1->ListIndex()};
    // Only the drive and folder change counts as a missing folder; the song switch that
    // follows reports its own errors.
    if (!showpresetfolder(f, state.presetpath[n])) {
        missingfolder(f, n, before);
        return;
    }
    // Both branches read File1, so it has to show the new folder's songs first.
    f.refreshfiles();
    if (state.presetfile[n].isEmpty())
        folderpreset(f, before);
    else
        songpreset(f, n, before);
}

} // namespace

void Form1::wirePresets() {
    // Presets are numbered from 1 to 12 and used directly as array indexes, so element 0 is not
    // wired. The button's value is read at the moment of the click.
    for (std::int16_t n = 1; n <= 12; ++n) {
        forms::ToggleButton* button = preset[static_cast<size_t>(n)];
        button->Click = [this, n, button] { preset_Click(n, button->Value()); };
    }
    Command8->Click = [this] { Command8_Click(); };
    Command15->Click = [this] { Command15_Click(); };
    Command16->Click = [this] { Command16_Click(); };
    Command17->Click = [this] { Command17_Click(); };
    Timer2->Tick = [this] { Timer2_Timer(); };
}

void Form1::preset_Click(std::int16_t index, bool value) {
    // A click that leaves the button up is ignored; only pressing it down stores, clears or uses
    // the preset.
    if (!value || index < 1 || index > 12)
        return;
    const auto n = static_cast<size_t>(index);
    if (state.presetmode == 1)
        storepreset(*this, n);
    else if (state.presetmode == 2)
        clearpreset(*this, n);
    else
        usepreset(*this, n);
}

// Mode 1 stands for store and mode 2 for clear; preset_Click and Timer2_Timer test for the same
// numbers.
void Form1::Command8_Click() {
    arm(*this, 1, StoreColour);
}

void Form1::Command15_Click() {
    arm(*this, 2, ClearColour);
}

void Form1::Timer2_Timer() {
    // Flips between 0 and 1: 1 shows white, 0 the colour of the armed action.
    state.presetblink = static_cast<int16>(1 - state.presetblink);
    if (state.presetblink == 1)
        Frame2->setForeColor(Qt::white);
    else if (state.presetmode == 1)
        Frame2->setForeColor(StoreColour);
    else if (state.presetmode == 2)
        Frame2->setForeColor(ClearColour);
}

void Form1::Command16_Click() {
    form8().ShowModal();
}

void Form1::Command17_Click() {
    // Only the answer 1 goes on; any other leaves the presets as they are.
    if (dlgmsg(QStringLiteral("Are you sure you want to clear all presets?"), 1,
               QStringLiteral("Verify Clear All Operation")) != 1)
        return;
    for (size_t n = 1; n <= 12; ++n) {
        state.presetpath[n].clear();
        state.presetfile[n].clear();
        preset[n]->setToolTipText(QString());
    }
    releasepresets();
}

} // namespace cantivo
