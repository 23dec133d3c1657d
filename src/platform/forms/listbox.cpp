/*
 * Keeps the rows in rows_, sorted or in the caller's order, and shows them through a model that
 * reads that same vector. Methods that change rows tell the model before and after, adjust
 * listIndex_, and let showSelection bring the view into line. Meanwhile inCode_ is set, so that
 * the view's signals are not taken for the user's doing. A move by the user goes through
 * userMovedTo, which raises Click; setListIndex raises it too, but adding, removing or replacing
 * rows does not.
 */
#include "listbox.h"

#include "platform/convert/filenames.h"
#include "textbox.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace forms {

// Holds a reference to the list's own vector, not a copy. The list must therefore wrap its changes
// in the matching begin and end calls, or the view works with a stale row count.
class ListModel : public QAbstractListModel {
public:
    explicit ListModel(std::vector<QString>& rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() ||
            index.row() >= static_cast<int>(rows_.size()))
            return {};
        // Only the shown text is converted; sorting and List use the row as it was given.
        return convert::shownName(rows_[static_cast<size_t>(index.row())]);
    }
    void beginInsert(int row) { beginInsertRows({}, row, row); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

private:
    std::vector<QString>& rows_;
};

ListBox::ListBox(QWidget* parent, SortKind sort)
    : Control<QListView>(parent), sort_(sort), model_(new ListModel(rows_)) {
    setModel(model_);
    // Lets the view measure one row for all of them, which keeps long lists quick.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection model is created by setModel, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!inCode_)
                    userMovedTo(current.isValid() ? current.row() : -1);
            });
    // A press that moves to another row has already raised Click through userMovedTo, which
    // cleared clickedSame_. The clicked signal that follows on release is then skipped, and sets
    // the flag again for the next click.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        // A click on the row already selected still counts as a click on it.
        if (!inCode_ && index.isValid() && index.row() == listIndex_ && clickedSame_) {
            if (Click)
                Click();
        }
        clickedSame_ = true;
    });
    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex&) {
        if (DblClick)
            DblClick();
    });
}

ListBox::~ListBox() {
    // The model has no parent and a view does not own its model. It goes here, while rows_, which
    // it refers to, still exists.
    delete model_;
}

int ListBox::insertionPoint(const QString& text) const {
    if (sort_ == SortKind::None)
        return ListCount();
    // The upper bound puts a new row after its equals: adding "b" to a, b, b, c gives index 3.
    const auto it = std::upper_bound(
        rows_.begin(), rows_.end(), text,
        [this](const QString& a, const QString& b) { return rowLess(a, b, sort_); });
    return static_cast<int>(it - rows_.begin());
}

void ListBox::AddItem(const QString& text) {
    AddItem(text, insertionPoint(text));
}

void ListBox::AddItem(const QString& text, int index) {
    // A sorted list disregards the caller's index, since the binary searches rely on the order.
    if (sort_ != SortKind::None)
        index = insertionPoint(text);
    index = std::clamp(index, 0, ListCount());
    inCode_ = true;
    model_->beginInsert(index);
    rows_.insert(rows_.begin() + index, text);
    model_->endInsert();
    // The selection stays with its row: with row 2 selected, an insertion at 1 makes it 3, and one
    // at 3 leaves it. An index of -1 is never moved, as the insertion index is at least 0.
    if (listIndex_ >= index)
        ++listIndex_;
    showSelection();
    inCode_ = false;
}

// Sorts only the new rows and merges them in, with a single model reset instead of a notice for
// each row. The merged list is built aside, so rows_ changes only between beginReset and endReset.
void ListBox::AddItems(QStringList rows) {
    if (rows.isEmpty())
        return;
    const auto less = [this](const QString& a, const QString& b) { return rowLess(a, b, sort_); };
    std::vector<QString> merged;
    merged.reserve(rows_.size() + static_cast<std::size_t>(rows.size()));
    int selected = listIndex_;
    if (sort_ == SortKind::None) {
        merged = rows_;
        merged.insert(merged.end(), rows.begin(), rows.end());
    } else {
        std::vector<QString> added(std::make_move_iterator(rows.begin()),
                                   std::make_move_iterator(rows.end()));
        sortRows(added, sort_);
        // Each new row goes after the rows equal to it, as AddItem puts it.
        if (selected >= 0)
            selected +=
                static_cast<int>(std::lower_bound(added.begin(), added.end(),
                                                  rows_[static_cast<std::size_t>(selected)], less) -
                                 added.begin());
        if (rows_.empty())
            merged = std::move(added);
        else
            std::merge(rows_.begin(), rows_.end(), added.begin(), added.end(),
                       std::back_inserter(merged), less);
    }
    // The cut is made at the end of the merged order, so in a sorted list a row held before can
    // drop out; if it was the selected one, the index becomes -1 below.
    if (merged.size() > static_cast<std::size_t>(MaxRows))
        merged.resize(static_cast<std::size_t>(MaxRows));
    inCode_ = true;
    model_->beginReset();
    rows_ = std::move(merged);
    model_->endReset();
    listIndex_ = selected < ListCount() ? selected : -1;
    showSelection();
    inCode_ = false;
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount())
        return;
    inCode_ = true;
    // Qt moves the current row by itself when that row is removed; inCode_ keeps this from raising
    // Click.
    model_->beginRemove(index);
    rows_.erase(rows_.begin() + index);
    model_->endRemove();
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    showSelection();
    inCode_ = false;
}

void ListBox::Clear() {
    inCode_ = true;
    model_->beginReset();
    rows_.clear();
    model_->endReset();
    listIndex_ = -1;
    showSelection();
    inCode_ = false;
}

QString ListBox::List(int index) const {
    if (index < 0 || index >= ListCount())
        return {};
    return rows_[static_cast<size_t>(index)];
}

void ListBox::setListIndex(int index) {
    // An index out of range deselects instead of failing.
    if (index < -1 || index >= ListCount())
        index = -1;
    if (index == listIndex_)
        return;
    listIndex_ = index;
    inCode_ = true;
    showSelection();
    inCode_ = false;
    // Raised for a change made by code as well, after the view is up to date; setting the same
    // index again has returned above.
    if (Click)
        Click();
}

// Makes the view follow listIndex_, never the reverse. Callers set inCode_ first, or the
// currentChanged signal would come back as a user's move.
void ListBox::showSelection() {
    // In a list of several selected rows the focus moves without touching the selection.
    const bool multi = multi_ != MultiSelect::None;
    if (listIndex_ < 0) {
        // clear() would also drop the selected rows, which a list of several selected rows must
        // keep.
        if (multi)
            selectionModel()->clearCurrentIndex();
        else
            selectionModel()->clear();
        return;
    }
    const QModelIndex index = model_->index(listIndex_);
    selectionModel()->setCurrentIndex(index, multi ? QItemSelectionModel::NoUpdate
                                                   : QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ListBox::setMultiSelect(MultiSelect kind) {
    multi_ = kind;
    setSelectionMode(kind == MultiSelect::Simple     ? QAbstractItemView::MultiSelection
                     : kind == MultiSelect::Extended ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= ListCount())
        return false;
    return selectionModel()->isSelected(model_->index(index));
}

void ListBox::setSelected(int index, bool selected) {
    if (index < 0 || index >= ListCount())
        return;
    inCode_ = true;
    // Changes the selection without moving the current row, so listIndex_ stays and no Click
    // follows.
    selectionModel()->select(model_->index(index), selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect);
    inCode_ = false;
}

void ListBox::setAllSelected(bool selected) {
    if (ListCount() == 0)
        return;
    inCode_ = true;
    // One range spans the whole list; an empty list has no valid corner rows for it, hence the
    // early return.
    const QItemSelection all(model_->index(0), model_->index(ListCount() - 1));
    selectionModel()->select(all, selected ? QItemSelectionModel::Select
                                           : QItemSelectionModel::Deselect);
    inCode_ = false;
}

std::vector<int> ListBox::selectedRows() const {
    std::vector<int> out;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            out.push_back(row);
    }
    // The ranges come in no set order: 5 to 6 and then 1 to 2 must give 1, 2, 5, 6.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void ListBox::setItems(std::vector<QString> rows) {
    if (sort_ != SortKind::None) {
        const auto less = [this](const QString& a, const QString& b) {
            return rowLess(a, b, sort_);
        };
        // Rows that arrive in order skip the sort; otherwise equal rows keep the order they came
        // in.
        if (!std::is_sorted(rows.begin(), rows.end(), less))
            std::stable_sort(rows.begin(), rows.end(), less);
    }
    inCode_ = true;
    model_->beginReset();
    rows_ = std::move(rows);
    model_->endReset();
    listIndex_ = -1;
    showSelection();
    inCode_ = false;
}

void ListBox::setSortKind(SortKind sort) {
    if (sort == sort_)
        return;
    sort_ = sort;
    // Goes through setItems to sort again, which also drops the selection. Changing to None leaves
    // the rows in their present order.
    setItems(std::move(rows_));
}

void ListBox::userMovedTo(int row) {
    clickedSame_ = false;
    if (row == listIndex_)
        return;
    // Set before Click, so that the handler reads the new row and a change it makes can be noticed
    // afterwards.
    listIndex_ = row;
    if (Click)
        Click();
    // A click taken while the handler yielded moved the list on, and the press that raised
    // this Click still selects its own row when the handler returns: the selection shown
    // follows the list's index once that press is done.
    if (listIndex_ != row)
        QMetaObject::invokeMethod(
            this,
            [this] {
                inCode_ = true;
                showSelection();
                inCode_ = false;
            },
            Qt::QueuedConnection);
}

void ListBox::setForeColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

void ListBox::setBackColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    // A key that keySwallowed takes never reaches the view, so it does not move the row either.
    if (!keySwallowed(KeyPress, e))
        QListView::keyPressEvent(e);
}

} // namespace forms
