// Procedures whose behaviour lands with later work; each does nothing until then.
#include "placeholderhooks.h"
#include "playback.h"
#include "presets.h"
#include "trayicon.h"

namespace cantivo {

void addrecent() {
    if (placeholderhooks::addrecent)
        placeholderhooks::addrecent();
}
void loadtrayform() {}
void closetrayform() {}
bool trayIconShown() {
    return false;
}
void settrayitemcaption(TrayItem, const QString&) {}
void settrayitemenabled(TrayItem, bool) {}
void cleartrayrecentitems() {}
void releasepresets() {}

} // namespace cantivo
