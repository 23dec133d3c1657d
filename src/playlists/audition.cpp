// The editor's audition player.
#include "playlisteditor.h"

#include "core/form1base.h"
#include "core/playback.h"
#include "core/songfiles.h"
#include "core/songnames.h"
#include "media/mci/mmcontrol.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/listbox.h"

namespace cantivo {

// Notify is off for both commands, so neither is asked to report its end to mmcontrol1_Done. Pause
// and Stop go off with the device closed; the caller decides whether Play is offered.
void Form9::closeaudition(bool playEnabled) {
    MMControl1->setNotify(false);
    MMControl1->setWait(true);
    MMControl1->setCommand(QStringLiteral("Stop"));
    MMControl1->setNotify(false);
    MMControl1->setWait(true);
    MMControl1->setCommand(QStringLiteral("Close"));
    MMControl1->setPlayEnabled(playEnabled);
    MMControl1->setPauseEnabled(false);
    MMControl1->setStopEnabled(false);
}

// Clicking a row ends the audition of the song before it, and Play is offered only when a row is
// chosen.
void Form9::list1_Click() {
    closeaudition(List1->ListIndex() != -1);
}

void Form9::mmcontrol1_PlayClick(bool& cancel) {
    if (List1->ListIndex() == -1)
        return;
    const QString name = List1->List(List1->ListIndex());
    if (isMidiSong(name) && state.autoreset == 1) {
        setCaption(QStringLiteral("Resetting MCI Sequencer..."));
        resetseq();
        form1().setCaption(QStringLiteral("Cantivo"));
        setCaption(QStringLiteral("Edit Playlist"));
    }
    const QString path = pathinfolder(Dir1->Path(), name);
    MMControl1->setDeviceType(devicetypeof(name));
    MMControl1->setFileName(path);
    MMControl1->setNotify(false);
    MMControl1->setWait(true);
    MMControl1->setCommand(QStringLiteral("Open"));
    // Notify is switched on between Open and Play, so it is the end of the playing that reaches
    // mmcontrol1_Done, which closes the device.
    MMControl1->setNotify(true);
    MMControl1->setCommand(QStringLiteral("Play"));
    // Play has already been ordered above, so the button's own action is cancelled.
    cancel = true;
    MMControl1->setPauseEnabled(true);
    MMControl1->setStopEnabled(true);
}

void Form9::mmcontrol1_StopClick() {
    MMControl1->setPauseEnabled(false);
    MMControl1->setStopEnabled(false);
}

void Form9::mmcontrol1_Done(std::int16_t notifyCode) {
    // Any other code leaves the device and the buttons as they are.
    if (notifyCode != mci::NotifySuccessful)
        return;
    MMControl1->setStopEnabled(false);
    MMControl1->setPauseEnabled(false);
    MMControl1->setNotify(false);
    MMControl1->setWait(true);
    MMControl1->setCommand(QStringLiteral("Close"));
}

} // namespace cantivo
