#pragma once
// A playlist shown by two sorted list boxes: its entries ("name|folder") and, row for row,
// their names. The entries are the record: both lists sort by name first and folder second,
// and the names list is drawn anew from the entries after every change, so that row i of
// both is always the same song.

#include <QStringList>

#include <vector>

namespace forms {
class ListBox;
}

namespace cantivo {

class LinkedPlaylist {
public:
    LinkedPlaylist(forms::ListBox& names, forms::ListBox& entries);

    int count() const;
    // The entries, first to last.
    QStringList entries() const;
    // Draws the names list anew from the entries.
    void redraw();
    // Adds the entries in their order while the lists have room; returns how many were left
    // out because the lists were full.
    int add(const QStringList& entries);
    // Removes the given rows (indexes into both lists).
    void remove(const std::vector<int>& rows);
    // Removes the rows selected in the names list.
    void removeSelected();
    void clear();
    // Replaces every row by the entries.
    void replace(const QStringList& entries);
    // Removes every name equal (letter case included) to the name before it, with its entry:
    // of one name in several folders, the entry whose folder sorts first stays.
    void killdupes();
    // The entries of the rows selected in the names list, first to last.
    QStringList selectedEntries() const;

private:
    void show(std::vector<QString> entries);

    forms::ListBox& names_;
    forms::ListBox& entries_;
};

} // namespace cantivo
