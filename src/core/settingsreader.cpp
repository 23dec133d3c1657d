// The reader tests every line against a fixed list of key prefixes, whatever section the line
// stands in; every key that matches is applied, and a later line wins over an earlier one.
// What a key sets on the main window's controls (the folder lists, the volume lock, the mode
// labels, the preset tooltips) is shown once at the end, as the last lines left it, so that a
// file of many such lines costs no more than any other.

#include "settings.h"

#include "platform/convert/convert.h"
#include "platform/convert/filenames.h"
#include "platform/profile/textfile.h"
#include "platform/session/shutdownrequest.h"
#include "settingscontrols.h"
#include "state/sharedstate.h"

#include <QLatin1StringView>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <optional>
#include <vector>

namespace cantivo {

namespace {

// What the lines read so far leave for the controls.
struct ControlsToShow {
    std::optional<QString> folder;
    // The volume lock as the lines left it, and whether one of them switched it on, which
    // runs the lock's click.
    std::optional<int16> volumeLock;
    bool volumeLockSwitchedOn = false;
    std::optional<QString> modeName;
    bool manualTotals = false;
    std::bitset<13> presetTips;
};

ControlsToShow shown;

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
    shown.folder = value;
}

void volLocked(const QString& value) {
    const auto n = convert::toInt16(convert::Val(value));
    if (!n || *n < 0 || *n > 2)
        return;
    const int before = shown.volumeLock ? *shown.volumeLock : settingscontrols::volumeLock();
    if (*n == 1 && before != 1)
        shown.volumeLockSwitchedOn = true;
    shown.volumeLock = *n;
}

void mode(const QString& value) {
    const QString name = value.toLower();
    if (name == u"random") {
        state.playmode = 0;
        shown.modeName = QStringLiteral("Random Playback");
    } else if (name.startsWith(u"alpha")) {
        state.playmode = 1;
        shown.modeName =
            state.reverse != 0 ? QStringLiteral("Reverse Alpha") : QStringLiteral("Forward Alpha");
    } else if (name == u"manual") {
        state.playmode = 2;
        shown.modeName = QStringLiteral("Manual Select");
        shown.manualTotals = true;
    } else if (name == u"preview") {
        state.playmode = -1;
        shown.modeName = QStringLiteral("Preview Mode");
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
        shown.presetTips.set(static_cast<std::size_t>(*n));
    }
}

void autoDelayTime(const QString& value) {
    state.autodelaytime = convert::Val(value);
}
void moveToDir(const QString& value) {
    state.movetodir = value;
}

// Longer than any line that can set something: a longer one is passed over.
constexpr qsizetype MaxLineBytes = 1 << 20;
// As long as the longest key.
constexpr qsizetype KeyChars = 15;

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

void showcontrols() {
    if (shown.folder) {
        // busy keeps the folder lists' change handling away from the song list.
        state.busy = 1;
        if (openFolderList)
            openFolderList(*shown.folder);
        state.busy = 0;
    }
    if (shown.volumeLockSwitchedOn) {
        // The click runs for a change to 1 only.
        if (settingscontrols::volumeLock() == 1)
            settingscontrols::setVolumeLock(0);
        settingscontrols::setVolumeLock(1);
    }
    if (shown.volumeLock)
        settingscontrols::setVolumeLock(*shown.volumeLock);
    if (shown.modeName)
        settingscontrols::showModeName(*shown.modeName);
    if (shown.manualTotals)
        settingscontrols::showManualTotals();
    for (int n = 1; n <= 12; ++n) {
        if (shown.presetTips.test(static_cast<std::size_t>(n)))
            settingscontrols::setPresetTip(n, state.presetfile[n]);
    }
}

// The keys that start with the character c, in the order they are tested.
const std::vector<const Key*>& keysStartingWith(char c) {
    static const auto table = [] {
        std::array<std::vector<const Key*>, 128> byStart;
        for (const Key& key : Keys)
            byStart[static_cast<unsigned char>(key.name.front().toLatin1())].push_back(&key);
        return byStart;
    }();
    return table[static_cast<unsigned char>(c) & 0x7F];
}

// A value's characters: ASCII as it stands, any other byte as a file name's.
QString decoded(QByteArrayView bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(bytes) : convert::nameFromBytes(bytes);
}

// A line's key is found from its first characters in lower case. Where they are ASCII, as
// every key is, their bytes are lower-cased as they stand and only a matching line's value is
// decoded; any other line is decoded whole first, as a character that lower-cases to ASCII
// may stand among them.
void readline(QByteArrayView bytes) {
    char start[KeyChars];
    const qsizetype length = std::min(bytes.size(), KeyChars);
    for (qsizetype i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) {
            const QString line = convert::nameFromBytes(bytes);
            const QString lowered = line.left(KeyChars).toLower();
            for (const Key& key : Keys) {
                if (lowered.startsWith(key.name))
                    key.apply(line.mid(key.name.size()));
            }
            return;
        }
        start[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    if (length == 0)
        return;
    for (const Key* key : keysStartingWith(start[0])) {
        if (key->name.size() <= length &&
            std::memcmp(start, key->name.data(), static_cast<std::size_t>(key->name.size())) == 0)
            key->apply(decoded(bytes.sliced(key->name.size())));
    }
}

} // namespace

bool readsettings() {
    shown = {};
    const profile::LinesRead read = profile::readLines(
        settingsFile(), MaxLineBytes,
        [](QByteArrayView line) {
            if (platform::shutdownRequested())
                return false;
            readline(line);
            return true;
        },
        [] { return !platform::shutdownRequested(); });
    if (read == profile::LinesRead::Stopped)
        return false;
    if (read == profile::LinesRead::Failed) {
        settingscontrols::showModeName("Random Playback");
        return true;
    }
    showcontrols();
    return true;
}

} // namespace cantivo
