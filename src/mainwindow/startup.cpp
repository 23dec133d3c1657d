// Start-up and shutdown of the program: the main window's load, the exit question and unload.
#include "form1.h"

#include "core/dialogs.h"
#include "core/help.h"
#include "core/noteswindow.h"
#include "core/playback.h"
#include "core/quicktips.h"
#include "core/random.h"
#include "core/resetfile.h"
#include "core/settings.h"
#include "core/timedisplay.h"
#include "core/tips.h"
#include "core/trayicon.h"
#include "media/mci/mmcontrol.h"
#include "platform/convert/convert.h"
#include "platform/convert/filenames.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"
#include "platform/forms/windowstyle.h"
#include "platform/fs/fs.h"
#include "platform/link/copylink.h"
#include "platform/midiout/midiout.h"
#include "platform/session/shutdownrequest.h"
#include "state/sharedstate.h"

#include <climits>

namespace cantivo {

namespace {

void setStartDefaults() {
    state.busy = 0;
    state.loading = 1;
    state.delaying = 0;
    state.playlistmode = 0;
    state.showtips = 1;
    state.beeps = 1;
    state.playmode = 0;
    state.previewtime = 5;
    state.resumepos = 0;
    state.animated = 1;
    state.extended = 1;
    state.lowercase = 1;
    state.showtray = 1;
    state.showbar = 0;
    state.confirmexit = 1;
    state.userpaused = 0;
    state.continuous = 0;
    state.sliderset = 0;
    state.presetmode = 0;
    state.presetpathonly = 0;
    state.resettype = 0;
    state.timemethod = 0;
    state.allowwav = 0;
}

} // namespace

void Form1::Form_Load() {
    // 1. The MIDI device whose volume the sliders set, and their start positions.
    mididev = findsynth();
    readstartvolume();
    // 2. The window's own extended style, and that style with its own taskbar button.
    setCaption("VornCheck");
    state.exstyle = forms::GetWindowLongA(this, forms::GWL_EXSTYLE);
    state.exstyleapp = state.exstyle | forms::WS_EX_APPWINDOW;
    // 3. The running copy was settled when the program started, before the window was made:
    // a later copy handed its command line over and ended there. This copy takes what later
    // copies hand over.
    if (link_)
        link_->serve([this](const QByteArray& record) { receivehandover(record); });
    // 4.-6. Defaults.
    setCaption("Cantivo");
    setStartDefaults();
    state.onehour = 3600000;
    state.startdir = Dir1->Path();
    Randomize();
    state.autoreset = 1;
    state.autorepeat = 0;
    state.autohide = 0;
    state.autodelaytime = 2;
    state.autodelay = 0;
    // 7. The player.
    MMControl1->setAutoEnable(false);
    MMControl1->setDeviceType("Sequencer");
    MMControl1->setUpdateInterval(500);
    // 8.-10.
    resetled();
    setVisible(false);
    // A request to end the program during the reading ends it at once: the settings read in
    // part must not be written back.
    if (!readsettings()) {
        outsideend_ = OutsideEnd::EndsUnsaved;
        endsession();
    }
    outsideend_ = OutsideEnd::ShutsDown;
    if (platform::shutdownRequested())
        endsession();
    settips();
    // 11. The sequencer reset file chosen.
    state.resetfileok = fs::canOpenForReading(resetfile(state.resettype)) ? 1 : 0;
    // 12.-13.
    resetled();
    colourdisplaytext();
    Timer4->setEnabled(true);
    Timer6->setEnabled(true);
    // 14.
    if (!commandline.isEmpty())
        commandLineStart();
    else
        normalStart();
}

void Form1::commandLineStart() {
    // A command line longer than any path the system takes names no file at all.
    const fs::Result check =
        convert::nameToBytes(commandline).size() >= PATH_MAX
            ? fs::Result::failed(QStringLiteral("The command line is too long"))
            : fs::openForReading(commandline);
    if (!check.ok) {
        outsideend_ = OutsideEnd::EndsUnsaved;
        dlgmsg("Error on Command Line - " + check.description + ".", 0, "Error!");
        forms::EndProgram();
    }
    state.savedmode = state.playmode;
    state.savedshowbar = state.showbar;
    state.savedshowtray = state.showtray;
    state.playmode = 3;
    applyCompactLayout();
    Timer5->setInterval(1000);
    Timer5->setEnabled(true);
    state.songname = commandline;
    state.songpath = commandline;
    state.switching = 1;
    resetseq();
    playsong();
    state.switching = 0;
    if (state.autohide == 0)
        Show();
    state.showbar = 1;
    state.showtray = 0;
    shownbar();
}

void Form1::normalStart() {
    Move(Left(), Top(), Width(), 6510);
    applyLargeOrNormalLayout();
    if (state.showtray == 1)
        loadtrayform();
    if (state.showbar == 1)
        shownbar();
    state.loading = 0;
    const int top = state.maintop != 0 ? state.maintop : Top();
    const int left = state.mainleft != 0 ? state.mainleft : Left();
    if (state.maintop == 0 || state.mainleft == 0)
        Move(static_cast<int>(convert::roundHalfEven(forms::Screen::Width() / 2.0 - Width() / 2.0)),
             static_cast<int>(
                 convert::roundHalfEven(forms::Screen::Height() / 2.0 - Height() / 2.0)));
    else if (forms::Screen::TitleBarShows(left, top, Width(), Height()))
        Move(left, top);
    else
        // A place where the title bar cannot be reached (a saved position from another screen
        // layout, or a damaged file) would leave the window out of the user's hands.
        Move(forms::Screen::PointerScreenCentreX() - Width() / 2,
             forms::Screen::PointerScreenCentreY() - Height() / 2);
    if (state.playlistmode == 1) {
        applyPlaylistArrangement();
        if (state.showtray != 0)
            disabletraysongitems();
    }
    if (state.autohide == 0) {
        Show();
        state.tipfile = tipsFile();
        if (readini(state.tipfile, "TIP", "START").trimmed() == "T")
            showquicktips();
    } else if (!trayIconShown()) {
        // Nothing but the window could bring the program back.
        Show();
    }
    Timer5->setInterval(1500);
    Timer5->setEnabled(true);
    refreshfiles();
    if (state.playlistmode == 1)
        return;
    if (state.playmode < 2) {
        state.busy = 1;
        resetlist();
        state.busy = 0;
    }
}

void Form1::Form_QueryUnload(bool& cancel) {
    if (askingexit_) {
        cancel = true;
        return;
    }
    if (state.confirmexit != 1)
        return;
    askingexit_ = true;
    cancel = dlgmsg("Are you sure you want to quit Cantivo?", 1, "Confirm Exit") != 1;
    askingexit_ = false;
}

void Form1::endsession() {
    switch (outsideend_) {
    case OutsideEnd::Waits:
        return;
    case OutsideEnd::EndsUnsaved:
        forms::EndProgram();
    case OutsideEnd::ShutsDown:
        break;
    }
    state.unattendedend = 1;
    // A close by the user that shows an error box goes on as after its OK.
    if (unloading_)
        answeropenbox();
    else
        Form_Unload();
}

void Form1::Form_Unload() {
    if (unloading_)
        return;
    unloading_ = true;
    closenoteswindowatexit();
    stopsong();
    saveini();
    midiout::saveVolume();
    // Only a tray window that exists is closed: in command-line mode showtray holds the saved
    // value again here, though no tray window was made.
    closetrayform();
    for (forms::Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6})
        t->setEnabled(false);
    forms::DoEvents();
    closehelp();
    forms::EndProgram();
}

} // namespace cantivo
