// The sequencer reset: closes the device and, when due, plays the reset file so that the
// synthesizer starts the next song from a known state.
#include "controlgroup.h"
#include "digitcaches.h"
#include "form1base.h"
#include "playback.h"
#include "resetfile.h"
#include "resetrun.h"
#include "state/sharedstate.h"

#include "media/mci/mmcontrol.h"
#include "platform/forms/image.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/runtime.h"
#include "platform/forms/timer.h"

namespace cantivo {

namespace {

void stopAndClose(mci::MMControl& player) {
    player.setNotify(false);
    player.setWait(true);
    player.setCommand(QStringLiteral("Stop"));
    player.setWait(true);
    player.setCommand(QStringLiteral("Close"));
}

void playResetFile(Form1Base& f, mci::MMControl& player) {
    state.busy = 1;
    dirdisable();
    const QPixmap resetPicture = f.ImageList1->ListImages(state.display + 34);
    for (forms::Image* digit : {f.Tens, f.Ones, f.Tenths, f.Hundredths})
        digit->setPicture(resetPicture);
    f.setCaption(QStringLiteral("Resetting MCI Sequencer..."));
    forms::DoEvents();
    if (player.Mode() != mci::ModeNotOpen)
        stopAndClose(player);
    player.setNotify(false);
    player.setWait(true);
    player.setFileName(resetfile(state.resettype));
    player.setCommand(QStringLiteral("Open"));
    // Returns when the reset file has played; busy keeps its completion report out.
    player.setNotify(true);
    player.setWait(true);
    player.setCommand(QStringLiteral("Play"));
    forms::DoEvents();
    player.setNotify(false);
    player.setWait(true);
    player.setCommand(QStringLiteral("Close"));
    forms::DoEvents();
    direnable();
}

} // namespace

void resetseq() {
    if (state.resumepos != 0)
        return;
    const ResetRun running;
    Form1Base& f = form1();
    mci::MMControl& player = *f.MMControl1;
    f.Timer4->setEnabled(false);
    stopAndClose(player);
    player.setDeviceType(QStringLiteral("Sequencer"));
    if (state.resetfileok == 1 && state.autoreset == 1)
        playResetFile(f, player);
    state.busy = 0;
    forcedigitredraw();
    f.Timer4->setEnabled(true);
}

} // namespace cantivo
