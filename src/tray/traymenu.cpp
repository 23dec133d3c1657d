// The tray window's pop-up menu, in its design state.
#include "trayform.h"

#include <QAction>
#include <QMenu>

namespace cantivo {

// The menu has no parent, and it owns the actions and separators added to it. The pointers kept in
// items and in the members are therefore good for only as long as mnuBar_ exists.
void TrayForm::buildMenu() {
    mnuBar_ = new QMenu(QStringLiteral("PopupMenu"));
    // A click does not call the command directly but passes it to runChosen, which holds it back
    // while the menu is open. Both lambdas copy the member pointer, since the parameter is gone by
    // the time of the click.
    const auto item = [this](const char* caption, void (TrayForm::*command)()) {
        QAction* a = mnuBar_->addAction(QString::fromLatin1(caption));
        connect(a, &QAction::triggered, this,
                [this, command] { runChosen([this, command] { (this->*command)(); }); });
        return a;
    };
    items.mnuNext = item("Next Song", &TrayForm::mnuNext_Click);
    items.mnuPause = item("Pause", &TrayForm::mnuPause_Click);
    items.mnuStop = item("Stop", &TrayForm::mnuStop_Click);
    mnuBar_->addSeparator();
    // Song rows count from 1, so slot 0 of mnuSong is not set here. They start hidden and without
    // text.
    for (int16 index = 1; index <= 5; ++index) {
        QAction* song = mnuBar_->addAction(QString());
        song->setVisible(false);
        connect(song, &QAction::triggered, this,
                [this, index] { runChosen([this, index] { mnuSong_Click(index); }); });
        items.mnuSong[static_cast<size_t>(index)] = song;
    }
    items.sep1 = mnuBar_->addSeparator();
    items.sep1->setVisible(false);
    VolUp = item("Raise Volume", &TrayForm::VolUp_Click);
    VolDown = item("Lower Volume", &TrayForm::VolDown_Click);
    mnuBar_->addSeparator();
    mnuActivate = item("Show", &TrayForm::mnuActivate_Click);
    mnuBar_->setDefaultAction(mnuActivate);
    mnuHide = item("Hide", &TrayForm::mnuHide_Click);
    mnuBar_->addSeparator();
    mnuAbout = item("About...", &TrayForm::mnuAbout_Click);
    mnuBar_->addSeparator();
    mnuQuit = item("Quit Cantivo", &TrayForm::mnuQuit_Click);
}

} // namespace cantivo
