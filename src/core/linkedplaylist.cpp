/*
 * Keeps a playlist in two list boxes whose rows match one to one. Every change builds a complete
 * new vector of entries and hands it to show(), the one place that writes to the boxes. Because
 * the rows match, a selection in the names list can be used directly as indexes into the entries.
 */
#include "linkedplaylist.h"

#include "playlistentry.h"

#include "platform/forms/listbox.h"
#include "platform/forms/listorder.h"

#include <algorithm>

namespace cantivo {

namespace {

bool entryLess(const QString& a, const QString& b) {
    return forms::rowLess(a, b, forms::SortKind::PlaylistEntry);
}

} // namespace

LinkedPlaylist::LinkedPlaylist(forms::ListBox& names, forms::ListBox& entries)
    : names_(names), entries_(entries) {}

int LinkedPlaylist::count() const {
    return entries_.ListCount();
}

QStringList LinkedPlaylist::entries() const {
    return QStringList(entries_.items().begin(), entries_.items().end());
}

void LinkedPlaylist::redraw() {
    show(entries_.items());
}

int LinkedPlaylist::add(const QStringList& entries) {
    const qsizetype room = forms::ListBox::MaxRows - count();
    // The clamp also covers a list already over its limit, where room is negative. The entries are
    // cut in the order given, before sorting: with room for 3 of 5, the first 3 go in and 2 is
    // returned.
    const qsizetype taken = std::clamp<qsizetype>(room, 0, entries.size());
    std::vector<QString> added(entries.begin(), entries.begin() + taken);
    std::stable_sort(added.begin(), added.end(), entryLess);
    const std::vector<QString>& old = entries_.items();
    std::vector<QString> merged;
    merged.reserve(old.size() + added.size());
    // A new entry goes after the rows that sort equal to it, as a sorted list's add does.
    std::merge(old.begin(), old.end(), added.begin(), added.end(), std::back_inserter(merged),
               entryLess);
    show(std::move(merged));
    return static_cast<int>(entries.size() - taken);
}

void LinkedPlaylist::remove(const std::vector<int>& rows) {
    if (rows.empty())
        return;
    // Rows are marked first and dropped in one pass, so no index shifts during removal. Their
    // order does not matter, repeated rows count once, and rows out of range are ignored.
    std::vector<char> gone(entries_.items().size(), 0);
    for (int row : rows) {
        if (row >= 0 && row < static_cast<int>(gone.size()))
            gone[static_cast<size_t>(row)] = 1;
    }
    std::vector<QString> kept;
    kept.reserve(gone.size());
    const std::vector<QString>& old = entries_.items();
    for (size_t i = 0; i < old.size(); ++i) {
        if (!gone[i])
            kept.push_back(old[i]);
    }
    show(std::move(kept));
}

void LinkedPlaylist::removeSelected() {
    remove(names_.selectedRows());
}

void LinkedPlaylist::clear() {
    show({});
}

void LinkedPlaylist::replace(const QStringList& entries) {
    show(std::vector<QString>(entries.begin(), entries.end()));
}

void LinkedPlaylist::killdupes() {
    const std::vector<QString>& old = entries_.items();
    if (old.empty())
        return;
    std::vector<QString> kept;
    kept.reserve(old.size());
    QString before;
    for (const QString& entry : old) {
        const QString name = entryname(entry);
        // Compares neighbours only, so it relies on the sorted order. Of a|/x/, a|/y/ and b|/x/,
        // the second is dropped and a|/x/ and b|/x/ stay.
        if (name == before)
            continue;
        before = name;
        kept.push_back(entry);
    }
    if (kept.size() != old.size())
        show(std::move(kept));
}

QStringList LinkedPlaylist::selectedEntries() const {
    QStringList out;
    for (int row : names_.selectedRows())
        out << entries_.List(row);
    return out;
}

// Takes its own copy, since redraw passes the rows of the very list that is rewritten here. Rows
// already in order skip the sort.
void LinkedPlaylist::show(std::vector<QString> entries) {
    if (!std::is_sorted(entries.begin(), entries.end(), entryLess))
        std::stable_sort(entries.begin(), entries.end(), entryLess);
    std::vector<QString> names;
    names.reserve(entries.size());
    // The names must be built before the entries are moved into their box.
    for (const QString& entry : entries)
        names.push_back(entryname(entry));
    entries_.setItems(std::move(entries));
    names_.setItems(std::move(names));
}

} // namespace cantivo
