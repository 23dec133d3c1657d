#pragma once
#include "platform/forms/control.h"

#include <QIcon>
#include <QStringList>
#include <QTreeWidget>

namespace forms {

// The folder list: the path from the root down to the current folder, then its subfolders.
// A double click, or Enter on the focused row, opens a folder. At first it shows the start-up
// folder.
class DirListBox : public Control<QTreeWidget> {
public:
    explicit DirListBox(QWidget* parent);

    // The current folder: "/" or a path without a trailing "/".
    QString Path() const { return path_; }
    // Shows a folder (a relative path counts from the current folder) and lists its
    // subfolders anew; a different folder raises Change once. Fails, leaving the list as it
    // was, when the folder cannot be read.
    [[nodiscard]] bool setPath(const QString& path);
    // The subfolders of the current folder as full paths, in the list's order.
    int ListCount() const { return static_cast<int>(subfolders_.size()); }
    QString List(int index) const;

    std::function<void()> Change;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showTree();
    void open(QTreeWidgetItem* item);

    const QIcon openFolder_;
    const QIcon closedFolder_;
    QString path_;
    QStringList subfolders_;
};

} // namespace forms
