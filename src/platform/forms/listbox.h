#pragma once
#include "control.h"
#include "listorder.h"

#include <QListView>

#include <vector>

namespace forms {

class ListModel;

// How many rows a list lets the user select: one; several, each click selecting or
// deselecting a row; or several, with Shift and Ctrl extending the selection.
enum class MultiSelect { None, Simple, Extended };

// A list box. Rows are indexed from 0; ListIndex -1 means no row is selected (in a list of
// several selected rows: no row has the focus). Setting ListIndex from code to a different
// value raises Click once; AddItem, RemoveItem, Clear and setItems raise nothing. A sorted
// list puts each new row at its place in the list's order.
class ListBox : public Control<QListView> {
public:
    static constexpr int MaxRows = 32767;

    explicit ListBox(QWidget* parent, SortKind sort = SortKind::None);
    ~ListBox() override;

    void setMultiSelect(MultiSelect kind);
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    // Selects or deselects every row at once.
    void setAllSelected(bool selected);
    // The selected rows, first to last.
    std::vector<int> selectedRows() const;
    // Replaces every row at once; a sorted list puts them in its order. No row is selected.
    void setItems(std::vector<QString> rows);
    const std::vector<QString>& items() const { return rows_; }
    // Changes the order of a sorted list; the rows are put in the new order.
    void setSortKind(SortKind sort);

    void AddItem(const QString& text);
    void AddItem(const QString& text, int index);
    // Adds many rows at once: a sorted list sorts them once into its order. The list keeps at
    // most MaxRows rows; those that would come after are left out. Raises nothing.
    void AddItems(QStringList rows);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return static_cast<int>(rows_.size()); }
    QString List(int index) const;
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);
    bool Sorted() const { return sort_ != SortKind::None; }
    void setForeColor(const QColor& c);
    void setBackColor(const QColor& c);

    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int& keyAscii)> KeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int insertionPoint(const QString& text) const;
    void showSelection();
    void userMovedTo(int row);

    SortKind sort_;
    MultiSelect multi_ = MultiSelect::None;
    std::vector<QString> rows_;
    ListModel* model_;
    int listIndex_ = -1;
    bool inCode_ = false;
    bool clickedSame_ = true;
};

} // namespace forms
