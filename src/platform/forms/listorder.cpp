#include "listorder.h"

#include <algorithm>
#include <cstdint>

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

// Texts order as their lower-cased forms do, by UTF-16 code, ties by the original text: the
// comparison above, taken apart so that each text is lower-cased once.
struct TextKey {
    // The first four code units of the lower-cased text, the first in the highest bits.
    std::uint64_t prefix = 0;
    QString lowered;
    std::uint32_t row = 0;
};

void sortTexts(std::vector<QString>& rows) {
    std::vector<TextKey> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TextKey& k = keys[i];
        k.lowered = rows[i].toLower();
        for (qsizetype u = 0; u < 4; ++u)
            k.prefix = (k.prefix << 16) | (u < k.lowered.size() ? k.lowered[u].unicode() : 0);
        k.row = static_cast<std::uint32_t>(i);
    }
    std::stable_sort(keys.begin(), keys.end(), [&rows](const TextKey& a, const TextKey& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int folded = a.lowered.compare(b.lowered, Qt::CaseSensitive);
        if (folded != 0)
            return folded < 0;
        return rows[a.row].compare(rows[b.row], Qt::CaseSensitive) < 0;
    });
    std::vector<QString> sorted;
    sorted.reserve(rows.size());
    for (const TextKey& k : keys)
        sorted.push_back(std::move(rows[k.row]));
    rows = std::move(sorted);
}

} // namespace

void sortRows(std::vector<QString>& rows, SortKind kind) {
    if (kind == SortKind::Text)
        sortTexts(rows);
    else if (kind == SortKind::PlaylistEntry)
        std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
            return rowLess(a, b, SortKind::PlaylistEntry);
        });
}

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
