/*
 * Lists mount points in a combo box and keeps the chosen one in drive_. The user's pick and
 * setDrive both end in choose, which raises Change only when the drive differs.
 */
#include "drivelistbox.h"

#include "platform/convert/filenames.h"
#include "platform/fs/fs.h"

#include <QDir>

namespace forms {

DriveListBox::DriveListBox(QWidget* parent) : Control<QComboBox>(parent) {
    setDrives(fs::drives());
    // Qt emits activated for the user's choices only, so setCurrentIndex in choose and setDrives
    // does not come back here.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < drives_.size())
            choose(drives_[index]);
    });
}

void DriveListBox::setDrive(const QString& path) {
    choose(fs::driveOf(path, drives_));
}

void DriveListBox::setDrives(const QStringList& mountPoints) {
    drives_ = mountPoints;
    if (!drives_.contains(QStringLiteral("/")))
        drives_.prepend(QStringLiteral("/"));
    // On the constructor's call drive_ is empty and the current folder decides; later, a drive no
    // longer listed gives way to the listed one that holds its path.
    if (!drives_.contains(drive_))
        drive_ = fs::driveOf(drive_.isEmpty() ? QDir::currentPath() : drive_, drives_);
    clear();
    for (const QString& drive : drives_)
        addItem(convert::shownName(drive));
    setCurrentIndex(static_cast<int>(drives_.indexOf(drive_)));
}

void DriveListBox::choose(const QString& drive) {
    setCurrentIndex(static_cast<int>(drives_.indexOf(drive)));
    if (drive == drive_)
        return;
    drive_ = drive;
    if (Change)
        Change();
}

} // namespace forms
