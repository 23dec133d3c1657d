/*
 * Turns free text into a proposed file name, and separately tests a typed name.
 */
#include "filenamefilter.h"

namespace cantivo {

QString filenamefromtext(const QString& text) {
    static const QString dropped = QStringLiteral("/\\:?<>|\"");
    QString name;
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            // For "a", CR, LF, "b" the LF finds the blank already there, giving "a b".
            if (!name.endsWith(u' '))
                name += u' ';
        } else if (!dropped.contains(c)) {
            name += c;
        }
    }
    return name;
}

bool isonefilename(const QString& name) {
    return name != "." && name != ".." && !name.contains(u'/') && !name.contains(QChar(0));
}

} // namespace cantivo
