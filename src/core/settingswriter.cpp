/*
 * Builds the whole settings text in memory and hands it to fs::writeFile in a single call. saveini
 * first puts back the values that play mode 3 replaced, then settingsText collects the shared
 * state, the volume lock and the folder list's path as lines, which SettingsLines turns into bytes
 * at the end. Keys must match the reader's table apart from letter case, and some lines must keep
 * their order or exact width for the reader to understand them.
 */
#include "settings.h"

#include "dialogs.h"
#include "platform/apppath/apppath.h"
#include "platform/convert/convert.h"
#include "platform/convert/filenames.h"
#include "platform/fs/fs.h"
#include "settingscontrols.h"
#include "standarderror.h"
#include "state/sharedstate.h"

#include <QDir>
#include <QStringList>

namespace cantivo {

namespace {

class SettingsLines {
public:
    void line(const QString& text) { lines_ << text; }
    void number(const QString& key, long long value) { line(key + QString::number(value)); }
    // A text holding a line break would start lines of its own: such a line is left out.
    void text(const QString& key, const QString& value) {
        if (!value.contains(u'\r') && !value.contains(u'\n'))
            line(key + value);
    }
    // Ends the last line with CR LF as well. nameToBytes is the counterpart of the reader's
    // nameFromBytes, so text that was not UTF-8 goes back to its own bytes.
    QByteArray bytes() const { return convert::nameToBytes(lines_.join("\r\n") + "\r\n"); }

private:
    QStringList lines_;
};

// The reader compares these words in lower case and turns them back into -1, 1, 2 and 0. A mode
// without a word of its own is written as Random.
QString modeName(int32 playmode) {
    switch (playmode) {
    case -1:
        return "Preview";
    case 1:
        return "Alpha";
    case 2:
        return "Manual";
    default:
        return "Random";
    }
}

// The reader takes the preset number from two characters and the text from the fourth on. "07=abc"
// gives 7 and "abc", while "7=abc" would give 7 and "bc".
QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

QByteArray settingsText() {
    const SharedState& s = state;
    SettingsLines out;
    // No key of the reader starts with an apostrophe or a bracket, so it passes over these notes
    // and the section headings.
    out.line("'Caution - the order of these entries is important.");
    out.line("'Do not add/remove entries by hand.");
    out.line("");
    out.line("[Window Positions]");
    out.number("Left=", s.mainleft);
    out.number("Top=", s.maintop);
    out.number("F2Left=", s.f2left);
    out.number("F2Top=", s.f2top);
    out.number("F3Left=", s.f3left);
    out.number("F3Top=", s.f3top);
    out.number("F4Left=", s.f4left);
    out.number("F4Top=", s.f4top);
    out.number("F5Left=", s.f5left);
    out.number("F5Top=", s.f5top);
    out.number("F6Left=", s.f6left);
    out.number("F6Top=", s.f6top);
    out.number("F8Top=", s.f8top);
    out.number("F8Left=", s.f8left);
    out.number("F11Left=", s.f11left);
    out.number("F11Top=", s.f11top);
    out.line("");
    out.line("[Directories]");
    out.text("LastDir=", folderListPath ? folderListPath() : QString());
    if (!s.movetodir.isEmpty())
        out.text("MoveToDir=", s.movetodir);
    out.line("");
    out.line("[Options]");
    out.number("Beeps=", s.beeps);
    out.number("VolLocked=", settingscontrols::volumeLock());
    out.number("ShowTips=", s.showtips);
    out.number("Playlist=", s.playlistmode);
    out.number("Lowercase=", s.lowercase);
    out.number("Animated=", s.animated);
    out.number("Display=", s.display);
    out.number("Extended=", s.extended);
    out.number("TimeMethod=", s.timemethod);
    out.number("ResetType=", s.resettype);
    out.number("AutoReset=", s.autoreset);
    out.number("AutoHide=", s.autohide);
    out.number("AutoRepeat=", s.autorepeat);
    out.number("AutoNotes=", s.autonotes);
    out.number("AllowWav=", s.allowwav);
    out.number("Continuous=", s.continuous);
    // Must stand before Mode=: on reaching Mode=Alpha the reader picks "Reverse Alpha" or "Forward
    // Alpha" from the reverse value it holds by then.
    out.number("Reverse=", s.reverse);
    out.number("ConfirmExit=", s.confirmexit);
    out.number("AutoDelay=", s.autodelay);
    out.number("ShowBar=", s.showbar);
    out.number("ShowTray=", s.showtray);
    // A value of 0 is left out, and the reader then keeps what the variable already holds.
    if (s.autodelaytime != 0)
        out.line("AutoDelayTime=" + convert::StrTrimmed(s.autodelaytime));
    if (s.previewtime != 0)
        out.number("PreviewTime=", s.previewtime);
    out.line("Mode=" + modeName(s.playmode));
    out.line("");
    out.line("[Presets]");
    // This line also matches the reader's shorter presetpath key, but the "On" after it is no
    // number from 1 to 12, so no preset is touched.
    out.number("PresetPathOnly=", s.presetpathonly);
    for (int n = 1; n <= 12; ++n) {
        if (!s.presetpath[n].isEmpty())
            out.text("PresetPath" + twoDigits(n) + "=", s.presetpath[n]);
        if (!s.presetfile[n].isEmpty())
            out.text("PresetFileName" + twoDigits(n) + "=", s.presetfile[n]);
    }
    return out.bytes();
}

} // namespace

QString settingsFile() {
    return platform::ConfigPath() + "cantivo.ini";
}

void saveini() {
    // Has to come before settingsText() reads the state: mode 3 would be written as Random, and
    // the bar and tray settings in force during it would replace the saved ones.
    if (state.playmode == 3) {
        state.playmode = state.savedmode;
        state.showbar = state.savedshowbar;
        state.showtray = state.savedshowtray;
    }
    // The folder must exist before the write. If it cannot be made, the write below fails and
    // reports it.
    QDir().mkpath(platform::ConfigPath());
    const fs::Result written = fs::writeFile(settingsFile(), settingsText());
    if (written.ok)
        return;
    if (state.unattendedend == 1)
        sayonstderr("Error writing CANTIVO.INI file! " + convert::nameToBytes(settingsFile()) +
                    ": " + written.description.toUtf8());
    else
        dlgmsg("Error writing CANTIVO.INI file!", 0, "Error");
}

} // namespace cantivo
