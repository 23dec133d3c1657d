// The reader tests every line against a fixed list of key prefixes, whatever section the line
// stands in; every key that matches is applied, and a later line wins over an earlier one.

#include "settings.h"

#include "platform/convert/convert.h"
#include "platform/profile/textfile.h"
#include "settingscontrols.h"
#include "state/sharedstate.h"

#include <QLatin1StringView>

#include <optional>

namespace cantivo {

namespace {

using Apply = void (*)(const QString& value);

template <int16 SharedState::*Variable> void number16(const QString& value) {
    if (const auto n = convert::toInt16(convert::Val(value)))
        state.*Variable = *n;
}

template <int32 SharedState::*Variable> void number32(const QString& value) {
    if (const auto n = convert::toInt32(convert::Val(value)))
        state.*Variable = *n;
}

void lastDir(const QString& value) {
    // busy keeps the folder lists' change handling away from the song list.
    state.busy = 1;
    if (openFolderList)
        openFolderList(value);
    state.busy = 0;
}

void volLocked(const QString& value) {
    const auto n = convert::toInt16(convert::Val(value));
    if (n && *n >= 0 && *n <= 2)
        settingscontrols::setVolumeLock(*n);
}

void mode(const QString& value) {
    const QString name = value.toLower();
    if (name == "random") {
        state.playmode = 0;
        settingscontrols::showModeName("Random Playback");
    } else if (name.startsWith("alpha")) {
        state.playmode = 1;
        settingscontrols::showModeName(state.reverse != 0 ? "Reverse Alpha" : "Forward Alpha");
    } else if (name == "manual") {
        state.playmode = 2;
        settingscontrols::showModeName("Manual Select");
        settingscontrols::showManualTotals();
    } else if (name == "preview") {
        state.playmode = -1;
        settingscontrols::showModeName("Preview Mode");
    }
}

// The preset number stands in the two characters after the key, the text from the fourth
// character on ("01=" then the text). A one-digit number reads its digit and the "=".
std::optional<int> presetNumber(const QString& value) {
    const auto n = convert::toInt32(convert::Val(value.left(2)));
    if (!n || *n < 1 || *n > 12)
        return std::nullopt;
    return *n;
}

void presetPath(const QString& value) {
    if (const auto n = presetNumber(value))
        state.presetpath[*n] = value.mid(3);
}

void presetFileName(const QString& value) {
    if (const auto n = presetNumber(value)) {
        state.presetfile[*n] = value.mid(3);
        settingscontrols::setPresetTip(*n, state.presetfile[*n]);
    }
}

void autoDelayTime(const QString& value) {
    state.autodelaytime = convert::Val(value);
}
void moveToDir(const QString& value) {
    state.movetodir = value;
}

// The settings file is read up to this size; beyond it, its whole lines within the size.
constexpr qsizetype SettingsReadSize = 16 << 20;

struct Key {
    QLatin1StringView name;
    Apply apply;
};

// In the order they are tested.
constexpr Key Keys[] = {
    {QLatin1StringView("top="), number32<&SharedState::maintop>},
    {QLatin1StringView("left="), number32<&SharedState::mainleft>},
    {QLatin1StringView("lastdir="), lastDir},
    {QLatin1StringView("movetodir="), moveToDir},
    {QLatin1StringView("f2left="), number32<&SharedState::f2left>},
    {QLatin1StringView("f3left="), number32<&SharedState::f3left>},
    {QLatin1StringView("f4left="), number32<&SharedState::f4left>},
    {QLatin1StringView("f5left="), number32<&SharedState::f5left>},
    {QLatin1StringView("f6left="), number32<&SharedState::f6left>},
    {QLatin1StringView("f8left="), number32<&SharedState::f8left>},
    {QLatin1StringView("f11left="), number32<&SharedState::f11left>},
    {QLatin1StringView("f2top="), number32<&SharedState::f2top>},
    {QLatin1StringView("f3top="), number32<&SharedState::f3top>},
    {QLatin1StringView("f4top="), number32<&SharedState::f4top>},
    {QLatin1StringView("f5top="), number32<&SharedState::f5top>},
    {QLatin1StringView("f6top="), number32<&SharedState::f6top>},
    {QLatin1StringView("f8top="), number32<&SharedState::f8top>},
    {QLatin1StringView("f11top="), number32<&SharedState::f11top>},
    {QLatin1StringView("beeps="), number16<&SharedState::beeps>},
    {QLatin1StringView("vollocked="), volLocked},
    {QLatin1StringView("showtips="), number16<&SharedState::showtips>},
    {QLatin1StringView("playlist="), number16<&SharedState::playlistmode>},
    {QLatin1StringView("lowercase="), number16<&SharedState::lowercase>},
    {QLatin1StringView("animated="), number16<&SharedState::animated>},
    {QLatin1StringView("display="), number16<&SharedState::display>},
    {QLatin1StringView("extended="), number16<&SharedState::extended>},
    {QLatin1StringView("autohide="), number32<&SharedState::autohide>},
    {QLatin1StringView("autoreset="), number32<&SharedState::autoreset>},
    {QLatin1StringView("resettype="), number32<&SharedState::resettype>},
    {QLatin1StringView("autorepeat="), number32<&SharedState::autorepeat>},
    {QLatin1StringView("autodelaytime="), autoDelayTime},
    {QLatin1StringView("autodelay="), number32<&SharedState::autodelay>},
    {QLatin1StringView("autonotes="), number32<&SharedState::autonotes>},
    {QLatin1StringView("allowwav="), number32<&SharedState::allowwav>},
    {QLatin1StringView("continuous="), number32<&SharedState::continuous>},
    {QLatin1StringView("previewtime="), number32<&SharedState::previewtime>},
    {QLatin1StringView("reverse="), number32<&SharedState::reverse>},
    {QLatin1StringView("confirmexit="), number16<&SharedState::confirmexit>},
    {QLatin1StringView("timemethod="), number16<&SharedState::timemethod>},
    {QLatin1StringView("showbar="), number16<&SharedState::showbar>},
    {QLatin1StringView("showtray="), number16<&SharedState::showtray>},
    {QLatin1StringView("mode="), mode},
    {QLatin1StringView("presetpathonly="), number32<&SharedState::presetpathonly>},
    {QLatin1StringView("presetpath"), presetPath},
    {QLatin1StringView("presetfilename"), presetFileName},
};

} // namespace

void readsettings() {
    const profile::FileStart file = profile::readFileStart(settingsFile(), SettingsReadSize);
    if (!file.ok) {
        settingscontrols::showModeName("Random Playback");
        return;
    }
    // The folder lists show only the last "LastDir=": each one would list its folder, and a
    // file of many such lines would hold the window back for as long.
    std::optional<QString> folder;
    for (const QString& line : profile::textLines(file.bytes)) {
        for (const Key& key : Keys) {
            if (line.left(key.name.size()).toLower() != key.name)
                continue;
            const QString value = line.mid(key.name.size());
            if (key.apply == lastDir)
                folder = value;
            else
                key.apply(value);
        }
    }
    if (folder)
        lastDir(*folder);
}

} // namespace cantivo
