/*
 * Builds, splits and checks the text form of playlist entries.
 */
#include "playlistentry.h"

#include <algorithm>

namespace cantivo {

QString makeentry(const QString& name, const QString& folder) {
    // "a.mid" in "/m" or in "/m/" gives "a.mid|/m/" either way; an empty folder becomes "/".
    return name + u'|' + (folder.endsWith(u'/') ? folder : folder + u'/');
}

QString entryname(const QString& entry) {
    const qsizetype bar = entry.indexOf(u'|');
    return bar < 0 ? entry : entry.left(bar);
}

bool fitsplaylistline(QStringView text) {
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c == u'\n' || c == u'\r' || c == u'\0'; });
}

bool entryable(const QString& name, const QString& folder) {
    // Only the name is barred from holding "|": entryname splits at the first one, so a later one
    // stays part of the folder.
    return !name.isEmpty() && !name.contains(u'|') && fitsplaylistline(name) &&
           fitsplaylistline(folder);
}

bool isentry(QStringView text) {
    return text.contains(u'|') && fitsplaylistline(text);
}

} // namespace cantivo
