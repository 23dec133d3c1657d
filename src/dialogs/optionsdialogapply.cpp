// The parts of "OK" that change the main window: base mode, display colour, animation, large
// display and media types; and the options stored without a window to change.
#include "optionsdialog.h"

#include "core/dialogs.h"
#include "core/form1base.h"
#include "core/playback.h"
#include "core/resetfile.h"
#include "core/timedisplay.h"
#include "core/trayicon.h"
#include "platform/convert/convert.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/image.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"
#include "platform/fs/fs.h"

namespace cantivo {

namespace {

// The refresh that the song list's own handlers ignore.
void refreshWhileBusy() {
    // Sets busy to 0 afterwards instead of restoring it, so a caller that had raised it itself
    // would find it lowered.
    state.busy = 1;
    form1().refreshfiles();
    state.busy = 0;
}

// The tray's player items off; the recent songs forgotten, in the tray menu too.
void forgetPlayerState() {
    // The tray calls depend on a tray icon being shown; the stored recent songs are cleared in
    // either case. Their slots count from 1 to 5.
    if (state.showtray != 0) {
        for (TrayItem item : {TrayItem::Next, TrayItem::Pause, TrayItem::Stop})
            settrayitemenabled(item, false);
    }
    state.recentcount = 0;
    for (int i = 1; i <= 5; ++i) {
        state.recentdir[static_cast<size_t>(i)].clear();
        state.recentfile[static_cast<size_t>(i)].clear();
    }
    if (state.showtray != 0)
        cleartrayrecentitems();
}

} // namespace

// Folder-Based fills the file list again and leaves the restart to modechg, so this step must run
// before applyPlayMode. Playlist-Based begins with empty lists, so it stops the song and clears
// the captions at once.
void Form2::applyBaseMode() {
    Form1Base& f = form1();
    if (Option10->Value()) {
        f.applyFolderArrangement();
        state.playlistmode = 0;
        refreshWhileBusy();
        // The queue restarts below (or empties in Manual Select).
        modechg = 1;
    } else {
        f.applyPlaylistArrangement();
        state.playlistmode = 1;
        f.File1->Clear();
        f.List1->Clear();
        f.List3->Clear();
        stopsong();
        f.Label2->setCaption(QString());
        f.Label4->setCaption(QString());
    }
    forgetPlayerState();
}

void Form2::applyColour() {
    Form1Base& f = form1();
    state.display = Option9->Value() ? 2 : Option8->Value() ? 1 : 0;
    // With no files listed the display goes to zeros. This has to come before the table below,
    // which copies the digits.
    if (f.File1->ListCount() == 0) {
        state.ledtens = 0;
        state.ledones = 0;
        state.ledtenths = 0;
        state.ledhundredths = 0;
    }
    const struct {
        forms::Image* digit;
        int16 cache;
    } digits[] = {{f.Tens, state.ledtens},
                  {f.Ones, state.ledones},
                  {f.Tenths, state.ledtenths},
                  {f.Hundredths, state.ledhundredths}};
    // The list holds ten digit pictures per colour and counts from 1: an orange 7 is picture 1 *
    // 10 + 1 + 7 = 18.
    for (const auto& d : digits)
        d.digit->setPicture(f.ImageList1->ListImages(state.display * 10 + 1 + d.cache));
    showcolon(1);
    colourdisplaytext();
}

void Form2::applyAnimation() {
    Form1Base& f = form1();
    if (Check11->Value() == 1) {
        state.animated = 1;
        return;
    }
    state.animated = 0;
    f.Timer4->setEnabled(false);
    // Lets a timer event that is already waiting run now, so that it cannot replace the still
    // picture set next.
    forms::DoEvents();
    f.Image2->setPicture(f.ImageList3->ListImages(1));
    f.Timer4->setEnabled(true);
}

void Form2::applyLargeDisplay() {
    Form1Base& f = form1();
    const bool large = Check10->Value() == 1;
    state.extended = large ? 1 : 0;
    if (!large)
        f.Text1->setText(QString());
    f.applyLargeOrNormalLayout();
    // Asked for after the layout is applied, and skipped when no file is listed or no song is set.
    if (large && f.File1->ListCount() != 0 && !state.songpath.isEmpty())
        f.getsonginfo();
}

void Form2::applyMediaTypes() {
    Form1Base& f = form1();
    // A filled playlist is kept as it is: the new setting is stored, but the list is neither
    // refreshed nor the queue restarted.
    if (state.playlistmode == 1 && f.File1->ListCount() != 0) {
        dlgmsg("Please re-create your playlist to reflect the changes in allowed media types.  "
               "Press Create/Edit/Save playlist to make changes.",
               0, "Playlist Mode");
        state.allowwav = Check9->Value() == 1 ? 1 : 0;
        return;
    }
    // Stored before the refresh, so that the list is read again under the new setting.
    state.allowwav = Check9->Value() == 1 ? 1 : 0;
    refreshWhileBusy();
    modechg = 1;
}

void Form2::applyDelay() {
    const double seconds = convert::Val(Text1->Text());
    // A checked box with a number of 0 or less still turns the delay off. 2.5 is kept, 75 becomes
    // 60, and turning the delay off leaves the last time stored.
    if (Check4->Value() == 1 && seconds > 0) {
        state.autodelay = 1;
        state.autodelaytime = seconds > 60 ? 60 : seconds;
    } else {
        state.autodelay = 0;
    }
}

void Form2::applyPresetsAndReset() {
    if (Option4[1]->Value()) {
        // Choosing Path forgets the twelve stored file names; going back to Path/Name does not
        // bring them back.
        state.presetpathonly = 1;
        for (int i = 1; i <= 12; ++i)
            state.presetfile[static_cast<size_t>(i)].clear();
    } else if (Option4[2]->Value()) {
        state.presetpathonly = 0;
    }
    if (Option5[1]->Value())
        state.resettype = 1;
    else if (Option5[2]->Value())
        state.resettype = 2;
    else if (Option5[3]->Value())
        state.resettype = 0;
    // Must follow the choice above, since the file tested depends on the reset type just stored.
    state.resetfileok = fs::canOpenForReading(resetfile(state.resettype)) ? 1 : 0;
}

} // namespace cantivo
