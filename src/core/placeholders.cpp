// Procedures whose behaviour lands with later work; each does nothing until then.
#include "placeholderhooks.h"
#include "playback.h"
#include "timedisplay.h"
#include "trayicon.h"

namespace cantivo {

void playsong() {
    if (placeholderhooks::playsong)
        placeholderhooks::playsong();
}
void stopsong() {}
void resetseq() {
    if (placeholderhooks::resetseq)
        placeholderhooks::resetseq();
}
void resetlist() {}
void playnext() {}
void addrecent() {
    if (placeholderhooks::addrecent)
        placeholderhooks::addrecent();
}
void resetled() {}
void updateled() {}
void stopblink() {}
bool trayIconShown() { return false; }

} // namespace cantivo
