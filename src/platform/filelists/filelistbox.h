#pragma once
#include "platform/forms/listbox.h"

namespace forms {

// The file list: the regular files of one folder (no hidden ones), in the sorted list's order.
class FileListBox : public ListBox {
public:
    explicit FileListBox(QWidget* parent);

    QString Path() const { return path_; }
    // Lists the folder's files anew; a folder that cannot be read leaves the list empty.
    void setPath(const QString& folder);

private:
    QString path_;
};

} // namespace forms
