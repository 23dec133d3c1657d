#include "listorder.h"

#include <algorithm>

namespace forms {

namespace {
// Lower-cased text by character code, ties by the original text. A run of ASCII is compared
// in place; from the first other character on, the rest of both texts is lower-cased whole.
// This keeps a sorted insert from allocating for most names.
int compareText(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            break;
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    int folded = 0;
    if (i < common)
        folded =
            a.mid(i).toString().toLower().compare(b.mid(i).toString().toLower(), Qt::CaseSensitive);
    else if (a.size() != b.size())
        folded = a.size() < b.size() ? -1 : 1;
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
