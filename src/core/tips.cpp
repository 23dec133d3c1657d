/*
 * Steps through numbered tips in an INI file. The position is kept in the file itself: nexttip and
 * prevtip each read CURRENT, work out a new number and write it back. A missing entry reads as a
 * marker text, which is also how the end of the tips is found.
 */
#include "tips.h"

#include "platform/apppath/apppath.h"
#include "platform/convert/convert.h"
#include "platform/fs/fs.h"
#include "platform/profile/profile.h"
#include "platform/profile/textfile.h"
#include "state/sharedstate.h"

#include <QDir>
#include <QFileInfo>

namespace cantivo {

namespace {

const QString Missing = QStringLiteral("unknown");
// The value, its terminating NUL included, must fit this buffer.
constexpr qsizetype BufferSize = 1000;

QString cutToBuffer(const QString& value) {
    qsizetype length = BufferSize - 1;
    if (value.size() <= length)
        return value;
    // A cut after 999 units could split a surrogate pair; dropping the high half as well leaves
    // 998 units.
    if (value[length - 1].isHighSurrogate())
        --length;
    return value.left(length);
}

} // namespace

QString tipsFile() {
    const QString file = platform::ConfigPath() + "QUICKTIP.INI";
    if (!QFileInfo::exists(file)) {
        QDir().mkpath(platform::ConfigPath());
        // A fresh file, so that the user may write it whatever the shipped file's permissions.
        const profile::FileStart shipped =
            profile::readFileStart(platform::AppPath() + "QUICKTIP.INI");
        // A shipped file read only in part is not copied, so the next call tries again.
        if (shipped.ok && shipped.whole)
            fs::writeFile(file, shipped.bytes);
    }
    return file;
}

QString readini(const QString& inifile, const QString& section, const QString& key) {
    return cutToBuffer(profile::readString(inifile, section, key, Missing));
}

QString writeini(const QString& inifile, const QString& section, const QString& key,
                 const QString& value) {
    profile::writeString(inifile, section, key, value);
    return {};
}

void nexttip() {
    state.tipfile = tipsFile();
    state.tipcurrent = readini(state.tipfile, "TIP", "CURRENT");
    state.tiptext = readini(state.tipfile, "TIP", state.tipcurrent);
    state.tipcurrent = convert::StrTrimmed(convert::Val(state.tipcurrent) + 1);
    // With CURRENT 3, tip 3 is shown and key 4 looked up; if that is missing, CURRENT becomes 1.
    if (readini(state.tipfile, "TIP", state.tipcurrent) == Missing)
        state.tipcurrent = "1";
    writeini(state.tipfile, "TIP", "CURRENT", state.tipcurrent);
}

void prevtip() {
    state.tipfile = tipsFile();
    state.tipcurrent = readini(state.tipfile, "TIP", "CURRENT");
    // CURRENT is one past the shown tip: with tip 4 shown it is 5, so 3 is stored and nexttip
    // shows tip 3.
    state.tipcurrent = convert::StrTrimmed(convert::Val(state.tipcurrent) - 2);
    if (readini(state.tipfile, "TIP", state.tipcurrent) == Missing)
        state.tipcurrent = "1";
    writeini(state.tipfile, "TIP", "CURRENT", state.tipcurrent);
    nexttip();
}

} // namespace cantivo
