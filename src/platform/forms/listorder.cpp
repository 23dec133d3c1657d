#include "listorder.h"

namespace forms {

namespace {
int compareText(QStringView a, QStringView b) {
    const int folded = a.toString().toLower().compare(b.toString().toLower(), Qt::CaseSensitive);
    if (folded != 0)
        return folded;
    return a.compare(b, Qt::CaseSensitive);
}
} // namespace

bool rowLess(const QString& a, const QString& b, SortKind kind) {
    if (kind == SortKind::PlaylistEntry) {
        const qsizetype ia = a.indexOf(u'|');
        const qsizetype ib = b.indexOf(u'|');
        const QStringView nameA = ia < 0 ? QStringView(a) : QStringView(a).left(ia);
        const QStringView nameB = ib < 0 ? QStringView(b) : QStringView(b).left(ib);
        const int byName = compareText(nameA, nameB);
        if (byName != 0)
            return byName < 0;
        const QStringView restA = ia < 0 ? QStringView() : QStringView(a).mid(ia + 1);
        const QStringView restB = ib < 0 ? QStringView() : QStringView(b).mid(ib + 1);
        return compareText(restA, restB) < 0;
    }
    return compareText(a, b) < 0;
}

} // namespace forms
