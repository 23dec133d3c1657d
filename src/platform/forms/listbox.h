#pragma once
#include "control.h"
#include "listorder.h"

#include <QListView>

#include <vector>

namespace forms {

class ListModel;

// A list box. Rows are indexed from 0; ListIndex -1 means no row is selected.
// Setting ListIndex from code to a different value raises Click once; AddItem, RemoveItem and
// Clear raise nothing. A sorted list puts each new row at its place in the list's order.
class ListBox : public Control<QListView> {
public:
    static constexpr int MaxRows = 32767;

    explicit ListBox(QWidget* parent, SortKind sort = SortKind::None);
    ~ListBox() override;

    void AddItem(const QString& text);
    void AddItem(const QString& text, int index);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return static_cast<int>(rows_.size()); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);
    int TopIndex() const;
    void setTopIndex(int index);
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
    std::vector<QString> rows_;
    ListModel* model_;
    int listIndex_ = -1;
    bool inCode_ = false;
    bool clickedSame_ = true;
};

} // namespace forms
