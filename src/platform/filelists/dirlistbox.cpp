/*
 * Shows a folder's path and its subfolders as a tree and moves between folders. Double click,
 * Enter and code all go through setPath, which reads the new folder before it replaces path_ and
 * subfolders_, then rebuilds the rows and records the folder for its drive. Each row keeps its
 * full path in UserRole, because the shown text may have replacement marks in place of bytes.
 */
#include "dirlistbox.h"

#include "assets/pictures/picturenames.h"
#include "currentfolders.h"
#include "platform/apppath/apppath.h"
#include "platform/convert/filenames.h"
#include "platform/forms/listorder.h"
#include "platform/forms/picturefiles.h"
#include "platform/fs/fs.h"

#include <QDir>
#include <QKeyEvent>

#include <algorithm>

namespace forms {

namespace {

// The root already ends in a slash: "/" and "srv" give "/srv", not "//srv".
QString childPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QIcon folderPicture(bool open) {
    return QIcon(loadPicture(platform::AppPath() + "pictures/" + pictures::folder(open)));
}

} // namespace

DirListBox::DirListBox(QWidget* parent)
    : Control<QTreeWidget>(parent), openFolder_(folderPicture(true)),
      closedFolder_(folderPicture(false)) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    // An unreadable start-up folder falls back to the root. Change cannot be set yet, so no
    // handler runs.
    if (!setPath(QDir::currentPath()))
        (void)setPath(QStringLiteral("/"));
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { open(item); });
}

// A successful setPath deletes the rows, so item must not be used after the call.
void DirListBox::open(QTreeWidgetItem* item) {
    // A folder that has gone meanwhile leaves the list, which is read anew.
    if (!setPath(item->data(0, Qt::UserRole).toString()))
        (void)setPath(path_);
}

void DirListBox::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentItem()) {
        open(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

bool DirListBox::setPath(const QString& path) {
    // path_ is empty until a first folder has been read; until then relative paths count from the
    // process's folder.
    const QDir base(path_.isEmpty() ? QDir::currentPath() : path_);
    const QString folder = fs::resolve(QDir::cleanPath(base.absoluteFilePath(path)));
    QStringList names;
    if (!fs::listFolders(folder, names).ok)
        return false;
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return rowLess(a, b, SortKind::Text); });
    const bool changed = folder != path_;
    // open may pass path_ itself as path, so path must not be read from here on.
    path_ = folder;
    subfolders_.clear();
    for (const QString& name : names)
        subfolders_.append(childPath(path_, name));
    showTree();
    rememberFolder(path_);
    // Change comes last, so its handler sees the new path, list and rows and may call setPath
    // again.
    if (changed && Change)
        Change();
    return true;
}

QString DirListBox::List(int index) const {
    if (index < 0 || index >= ListCount())
        return {};
    return subfolders_[index];
}

void DirListBox::showTree() {
    clear();
    auto* item = new QTreeWidgetItem(this, {QStringLiteral("/")});
    item->setData(0, Qt::UserRole, QStringLiteral("/"));
    item->setIcon(0, openFolder_);
    QString walked;
    // "/srv/music" adds the rows "/srv" and "/srv/music" below the root, each the child of the one
    // before. For "/" there are no parts, and the root row itself is the current one.
    for (const QString& part : path_.split(u'/', Qt::SkipEmptyParts)) {
        walked += u'/' + part;
        item = new QTreeWidgetItem(item, {convert::shownName(part)});
        item->setData(0, Qt::UserRole, walked);
        item->setIcon(0, openFolder_);
    }
    QTreeWidgetItem* current = item;
    for (const QString& sub : subfolders_) {
        auto* child =
            new QTreeWidgetItem(current, {convert::shownName(sub.mid(sub.lastIndexOf(u'/') + 1))});
        child->setData(0, Qt::UserRole, sub);
        child->setIcon(0, closedFolder_);
    }
    // The user cannot expand rows, so the whole tree has to be opened here.
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
}

} // namespace forms
