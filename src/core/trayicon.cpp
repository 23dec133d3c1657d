/*
 * Passes calls on to a tray window through pointers which that window registers, so that callers
 * need not know its class. The load and close functions are set on their own, apart from the menu
 * items, because loading must be possible before any item exists. The items are borrowed, so the
 * window has to register nullptr before they go away.
 */
#include "trayicon.h"

#include <QAction>

namespace cantivo {

namespace {

TrayMenuItems* items = nullptr;
bool (*iconVisible)() = nullptr;
void (*loadForm)() = nullptr;
void (*closeForm)() = nullptr;

QAction* itemOf(TrayItem item) {
    if (!items)
        return nullptr;
    switch (item) {
    case TrayItem::Next:
        return items->mnuNext;
    case TrayItem::Pause:
        return items->mnuPause;
    case TrayItem::Stop:
        return items->mnuStop;
    }
    return nullptr;
}

} // namespace

void setTrayForm(void (*load)(), void (*close)()) {
    loadForm = load;
    closeForm = close;
}

void loadtrayform() {
    if (loadForm)
        loadForm();
}

void closetrayform() {
    if (closeForm)
        closeForm();
}

TrayMenuItems* traymenu() {
    return items;
}

bool trayIconShown() {
    // The order matters: without items the callback is not called.
    return items && iconVisible && iconVisible();
}

void setTrayMenu(TrayMenuItems* menu, bool (*iconShown)()) {
    items = menu;
    iconVisible = iconShown;
}

void settrayitemcaption(TrayItem item, const QString& caption) {
    if (QAction* a = itemOf(item))
        a->setText(caption);
}

void settrayitemenabled(TrayItem item, bool enabled) {
    if (QAction* a = itemOf(item))
        a->setEnabled(enabled);
}

void cleartrayrecentitems() {
    if (!items)
        return;
    // Slot 0 of the array stays unused and null, so the loop must start at 1.
    for (size_t i = 1; i <= 5; ++i) {
        items->mnuSong[i]->setText(QString());
        items->mnuSong[i]->setVisible(false);
    }
    items->sep1->setVisible(false);
}

void disabletraysongitems() {
    for (TrayItem item : {TrayItem::Next, TrayItem::Pause, TrayItem::Stop})
        settrayitemenabled(item, false);
}

} // namespace cantivo
