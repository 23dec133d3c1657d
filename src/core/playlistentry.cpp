#include "playlistentry.h"

#include <algorithm>

namespace cantivo {

QString makeentry(const QString& name, const QString& folder) {
    return name + u'|' + (folder.endsWith(u'/') ? folder : folder + u'/');
}

QString entryname(const QString& entry) {
    const qsizetype bar = entry.indexOf(u'|');
    return bar < 0 ? entry : entry.left(bar);
}

bool entryable(const QString& name, const QString& folder) {
    const auto endsLine = [](const QString& text) {
        return text.contains(u'\n') || text.contains(u'\r');
    };
    return !name.isEmpty() && !name.contains(u'|') && !endsLine(name) && !endsLine(folder);
}

bool safeentry(const QString& line) {
    const qsizetype bar = line.indexOf(u'|');
    if (bar <= 0)
        return false;
    const QStringView name = QStringView(line).left(bar);
    const QStringView folder = QStringView(line).mid(bar + 1);
    const bool control = std::any_of(line.begin(), line.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    return !control && !name.contains(u'/') && folder.startsWith(u'/');
}

} // namespace cantivo
