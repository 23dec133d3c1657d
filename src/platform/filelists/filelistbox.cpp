/*
 * Fills a sorted list with the files of one folder, clearing the old rows before it reads the new
 * ones.
 */
#include "filelistbox.h"

#include "platform/fs/fs.h"

#include <algorithm>

namespace forms {

FileListBox::FileListBox(QWidget* parent) : ListBox(parent, SortKind::Text) {}

void FileListBox::setPath(const QString& folder) {
    path_ = folder;
    Clear();
    QStringList names;
    (void)fs::listFiles(folder, names);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return rowLess(a, b, SortKind::Text); });
    // The cut follows the sort, so the rows beyond MaxRows are the last in order.
    const qsizetype count = std::min<qsizetype>(names.size(), MaxRows);
    for (qsizetype i = 0; i < count; ++i)
        AddItem(names[i]);
}

} // namespace forms
