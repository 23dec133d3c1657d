/*
 * Formats milliseconds as padded minutes and seconds, dropping the fraction: 59999 gives 59
 * seconds, shown as 00:59.
 */
#include "songlength.h"

namespace cantivo {

QString lengthtext(int32 lengthMs) {
    if (lengthMs >= state.onehour)
        return QStringLiteral("1+ Hr.");
    const int32 seconds = lengthMs / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

} // namespace cantivo
