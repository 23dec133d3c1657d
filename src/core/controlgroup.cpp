/*
 * Switches the main window's controls off and on as a group, keeping no count of calls: one
 * enablecontrols undoes any number of disablecontrols. The folder pair works on Drive1 and Dir1
 * without touching Command1, so the group functions don't notice it. After dirdisable with the
 * group on, enablecontrols returns early and leaves both lists off; direnable is what brings them
 * back.
 */
#include "controlgroup.h"

#include "form1base.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"

namespace cantivo {

void disablecontrols() {
    Form1Base& f = form1();
    if (!f.Command1->Enabled())
        return;
    for (QWidget* control : std::initializer_list<QWidget*>{
             f.Command1, f.Command6, f.Command4, f.Command18, f.Command24, f.Command5, f.Command8,
             f.Command15, f.Command16, f.Command17, f.File1, f.Dir1, f.Drive1, f.Frame2,
             f.SSCommand1})
        control->setEnabled(false);
}

void enablecontrols(int16 noselect) {
    // The pause between songs keeps the group off until it ends.
    if (state.delaying == 1)
        return;
    Form1Base& f = form1();
    // Stays 1 while the find box is emptied and until each return below, so every exit has to
    // clear it.
    state.text2busy = 1;
    f.text2->setText(QString());
    if (f.Command1->Enabled()) {
        state.text2busy = 0;
        return;
    }
    for (QWidget* control : std::initializer_list<QWidget*>{f.Command1, f.Command6, f.Frame2})
        control->setEnabled(true);
    if (state.playlistmode == 0) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{f.Command4, f.Command18, f.Command24, f.Command5})
            control->setEnabled(true);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{f.Command8, f.Command15, f.Command16, f.Command17, f.File1,
                                         f.Dir1, f.Drive1, f.SSCommand1})
        control->setEnabled(true);
    if (noselect != 0 || f.File1->ListCount() == 0) {
        state.text2busy = 0;
        return;
    }
    // Case is ignored and the first match wins; with no match the selection stays as it was.
    const QString current = state.songname.toLower();
    for (int i = 0; i < f.File1->ListCount(); ++i) {
        if (f.File1->List(i).toLower() == current) {
            // Set only around the selection, which must not start the song.
            state.busy = 1;
            f.File1->setListIndex(i);
            state.busy = 0;
            break;
        }
    }
    state.text2busy = 0;
}

void dirdisable() {
    form1().Drive1->setEnabled(false);
    form1().Dir1->setEnabled(false);
}

void direnable() {
    form1().Drive1->setEnabled(true);
    form1().Dir1->setEnabled(true);
}

} // namespace cantivo
