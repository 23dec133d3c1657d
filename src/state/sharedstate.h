#pragma once
// The shared state of the program: every window reads and writes these variables directly.
// Options hold the numbers 0 and 1. At program start every number is 0 and every text empty;
// start-up then sets the defaults and the settings file overrides them.

#include <QString>

#include <array>
#include <cstdint>

namespace cantivo {

using int16 = std::int16_t;
using int32 = std::int32_t;

struct SharedState {
    // Options mirrored by settings keys.
    int16 beeps = 0;
    int16 showtips = 0;
    int16 playlistmode = 0;
    int16 lowercase = 0;
    int16 animated = 0;
    int16 display = 0;
    int16 extended = 0;
    int16 timemethod = 0;
    int32 resettype = 0;
    int32 autoreset = 0;
    int32 autohide = 0;
    int32 autorepeat = 0;
    int32 autonotes = 0;
    int32 allowwav = 0;
    int32 continuous = 0;
    int32 reverse = 0;
    int16 confirmexit = 0;
    int32 autodelay = 0;
    // Seconds of the wait between songs: a whole number until the settings file or the
    // options dialog sets it, then a number with decimals.
    double autodelaytime = 0;
    int32 previewtime = 0;
    int16 showbar = 0;
    int16 showtray = 0;
    int32 presetpathonly = 0;
    // -1 Preview Mode, 0 Random Playback, 1 Alpha, 2 Manual Select, 3 command-line song.
    int32 playmode = 0;
    QString movetodir;

    // Current song.
    QString songpath;
    QString songname;
    int32 resumepos = 0;
    int32 userpaused = 0;

    // Play queue and play state.
    int32 savedmode = 0;
    int16 savedshowbar = 0;
    int16 savedshowtray = 0;
    int32 listpos = 0;
    int32 delaydone = 0;
    int32 resetfileok = 0;
    int32 onehour = 0;
    QString startdir;

    // Guard flags: 1 while the code that raised them runs.
    int32 busy = 0;
    int32 loading = 0;
    int16 switching = 0;
    int16 sliderset = 0;
    int16 sliderdrag = 0;
    int16 text2busy = 0;
    int32 delaying = 0;
    int16 norecent = 0;
    // 1 once a request from outside (a signal, the end of the session) ends the program:
    // nobody may be there to answer a box, so none is shown, and failures go to standard error.
    int16 unattendedend = 0;

    // Display state.
    int16 ledtens = 0;
    int16 ledones = 0;
    int16 ledtenths = 0;
    int16 ledhundredths = 0;
    int16 blinkmode = 0;
    int16 presetblink = 0;

    // Exchange with the own message box and input box.
    QString dlgtext;
    QString dlgtitle;
    int16 dlgstyle = 0;
    QString txtresult;

    // Window positions in twips; 0 means not set.
    int32 mainleft = 0, maintop = 0;
    int32 f2left = 0, f2top = 0;
    int32 f3left = 0, f3top = 0;
    int32 f4left = 0, f4top = 0;
    int32 f5left = 0, f5top = 0;
    int32 f6left = 0, f6top = 0;
    int32 f8left = 0, f8top = 0;
    int32 f11left = 0, f11top = 0;
    // Window last activated: 0 or 1 main, 2 options, 3 song information, 4 notes, 5 about,
    // 6 move file, 8 presets viewer, 9 message box, 10 input box, 11 playlist editor,
    // 12 quick tips.
    int16 curwin = 0;

    // Presets, indexed 1 to 12 (element 0 unused).
    std::array<QString, 13> presetpath;
    std::array<QString, 13> presetfile;
    int32 presetmode = 0;

    // Recent songs, indexed 1 to 5 (element 0 unused), newest last.
    std::array<QString, 6> recentdir;
    std::array<QString, 6> recentfile;
    int16 recentcount = 0;

    // Tips.
    QString tipfile;
    QString tipcurrent;
    QString tiptext;

    // Taskbar styles and help.
    int32 exstyle = 0;
    int32 exstyleapp = 0;
    int32 helpret = 0;

    // Playlist editor.
    QString pledpath;
};

// The one shared state of the program.
inline SharedState state;

} // namespace cantivo
