// The editor's commands that add songs to the playlist and remove them.
#include "drivefinder.h"
#include "playlisteditor.h"

#include "core/dialogs.h"
#include "core/form1base.h"
#include "core/playlistentry.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"

namespace cantivo {

// The names are taken as files of the folder shown in Dir1. Names that cannot form an entry are
// added to the number the playlist refuses, and one beep stands for them all: one of each makes 2,
// but a single beep.
void Form9::addtolist(const QStringList& fnames) {
    QStringList entries;
    int refused = 0;
    for (const QString& name : fnames) {
        if (entryable(name, Dir1->Path()))
            entries << makeentry(name, Dir1->Path());
        else
            ++refused;
    }
    refused += playlist().add(entries);
    if (refused > 0)
        forms::Beep();
}

void Form9::Killdupes() {
    playlist().killdupes();
}

// Calls do not nest: the first playlistenable turns everything back on, so each command pairs the
// two around its whole change.
void Form9::playlistdisable() {
    for (QWidget* w : std::initializer_list<QWidget*>{Command2, Command3, Command4, Command5,
                                                      Command6, Command7, Drive1, Dir1, List1})
        w->setEnabled(false);
}

void Form9::playlistenable() {
    for (QWidget* w : std::initializer_list<QWidget*>{Command2, Command3, Command4, Command5,
                                                      Command6, Command7, Drive1, Dir1, List1})
        w->setEnabled(true);
    // The row count is read at this moment, so enabling must follow the last change to the
    // playlist.
    Label11->setCaption(QString::number(List2->ListCount()) +
                        QStringLiteral(" items in playlist."));
}

void Form9::Command2_Click() {
    if (List1->ListCount() == 0)
        return;
    playlistdisable();
    QStringList chosen;
    for (int row : List1->selectedRows())
        chosen << List1->List(row);
    if (!chosen.isEmpty()) {
        addtolist(chosen);
        Killdupes();
    }
    // This also runs when no row was selected; otherwise the controls would stay disabled.
    playlistenable();
}

void Form9::command7_Click() {
    if (List1->ListCount() == 0)
        return;
    playlistdisable();
    // Takes each row of List1, selected or not.
    addtolist(QStringList(List1->items().begin(), List1->items().end()));
    Killdupes();
    playlistenable();
}

void Form9::list1_DblClick() {
    if (List1->ListCount() == 0 || List1->ListIndex() == -1)
        return;
    playlistdisable();
    addtolist({List1->List(List1->ListIndex())});
    Killdupes();
    playlistenable();
}

void Form9::Command3_Click() {
    if (List2->ListCount() == 0)
        return;
    playlistdisable();
    // Removing entries cannot create duplicates, so no Killdupes follows.
    playlist().removeSelected();
    playlistenable();
}

void Form9::Command8_Click() {
    // Nothing is collected afterwards, since the finder's Done button adds its songs to this
    // playlist itself.
    form10().ShowModal();
}

void Form9::Command6_Click() {
    if (List2->ListCount() == 0)
        return;
    // Only the answer 1 goes on. The question comes before playlistdisable, so declining leaves no
    // controls to turn back on.
    if (dlgmsg(QStringLiteral("\r\nAre you sure you want to clear the playlist?  You won't be "
                              "able to recover from this operation."),
               1, QStringLiteral("Important...")) != 1)
        return;
    playlistdisable();
    playlist().clear();
    playlistenable();
}

} // namespace cantivo
