/*
 * Fills forms::ListBox through AddItem and AddItems, reads it back row by row and checks the
 * order, the row limit and the selection. One-by-one insertion serves as the reference for bulk
 * insertion, and a Text list as the reference for a PlaylistEntry list, whose rows must line up
 * with it. The last test counts calls of the Click handler while code, not a user, changes the
 * selection.
 */
#include "platform/forms/listbox.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

QStringList rows(const forms::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

TEST(ListBox, SortedListOrdersByLowerCaseThenOriginal) {
    forms::ListBox list(nullptr, forms::SortKind::Text);
    for (const char* name : {"b.mid", "A.mid", "a.mid", "_x.mid", "C.mid", "B.mid"})
        list.AddItem(name);
    // The underscore (0x5F) lies between "A" (0x41) and "a" (0x61), so it comes first only if
    // letters are compared in lower case. "A.mid" and "a.mid" then tie, and the original text puts
    // the capital first.
    EXPECT_EQ(rows(list), (QStringList{"_x.mid", "A.mid", "a.mid", "B.mid", "b.mid", "C.mid"}));
}

TEST(ListBox, AddingManyRowsAtOnceGivesTheOrderOfAddingThemOneByOne) {
    // Case ties, prefixes, non-ASCII letters, and a row equal to one already listed.
    const QStringList already = {"b.mid", "Song.mid"};
    const QStringList added = {"Über.mid", "über.mid", "A.mid",     "a.mid",  "ab",
                               "a",        "AB",       "Zebra.mid", "zeta",   "Émile.mid",
                               "e.mid",    "song.mid", "Song.mid",  "_x.mid", "0001.mid"};
    for (const forms::SortKind kind : {forms::SortKind::Text, forms::SortKind::PlaylistEntry}) {
        forms::ListBox oneByOne(nullptr, kind);
        forms::ListBox atOnce(nullptr, kind);
        for (const QString& row : already) {
            oneByOne.AddItem(row);
            atOnce.AddItem(row);
        }
        // Row 1 is "Song.mid" in both lists. It is selected before the new rows arrive, so rows
        // sorted in above it must move the index along.
        oneByOne.setListIndex(1);
        atOnce.setListIndex(1);
        for (const QString& row : added)
            oneByOne.AddItem(row);
        atOnce.AddItems(added);
        EXPECT_EQ(rows(atOnce), rows(oneByOne));
        // The selection stays on its row.
        EXPECT_EQ(atOnce.ListIndex(), oneByOne.ListIndex());
        EXPECT_EQ(atOnce.List(atOnce.ListIndex()), "Song.mid");
    }
}

TEST(ListBox, AddingManyRowsKeepsTheFirstInTheListsOrderUpToTheLimit) {
    forms::ListBox list(nullptr, forms::SortKind::Text);
    QStringList names;
    // Counts down over MaxRows + 3 names, so the smallest come last; a list that simply stopped
    // when full would lose them. The zero padding makes text order equal number order.
    for (int i = forms::ListBox::MaxRows + 2; i >= 0; --i)
        names << QString("%1.mid").arg(i, 6, 10, QChar('0'));
    list.AddItems(names);
    ASSERT_EQ(list.ListCount(), forms::ListBox::MaxRows);
    EXPECT_EQ(list.List(0), "000000.mid");
    EXPECT_EQ(list.List(forms::ListBox::MaxRows - 1),
              QString("%1.mid").arg(forms::ListBox::MaxRows - 1, 6, 10, QChar('0')));
}

TEST(ListBox, PlaylistEntriesSortByNameThenFolder) {
    forms::ListBox names(nullptr, forms::SortKind::Text);
    forms::ListBox entries(nullptr, forms::SortKind::PlaylistEntry);
    const char* songs[][2] = {
        {"Song.mid", "/z/"}, {"Song.mid", "/a/"}, {"Song2.mid", "/b/"}, {"Song-x.mid", "/c/"}};
    for (const auto& s : songs) {
        names.AddItem(s[0]);
        entries.AddItem(QString(s[0]) + "|" + s[1]);
    }
    // Row i of the names list is the song of row i of the entries list.
    for (int i = 0; i < names.ListCount(); ++i)
        EXPECT_EQ(entries.List(i).section('|', 0, 0), names.List(i));
    // Row 0 is "Song-x.mid", because "-" sorts before ".", so the two equal names are rows 1 and
    // 2. Their folder decides between them, although /z/ was added first.
    EXPECT_EQ(entries.List(1), "Song.mid|/a/");
    EXPECT_EQ(entries.List(2), "Song.mid|/z/");
}

TEST(ListBox, ListIndexFromCodeRaisesClickOnlyOnChange) {
    forms::ListBox list(nullptr);
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.AddItem("one");
    list.AddItem("two");
    EXPECT_EQ(list.ListIndex(), -1);
    list.setListIndex(1);
    list.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    // Removing the row above the selected one moves the index from 1 to 0 on the same row, and
    // Clear resets it to -1; neither may count as a click.
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 0);
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
