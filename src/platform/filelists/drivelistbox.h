#pragma once
#include "platform/forms/control.h"

#include <QComboBox>
#include <QStringList>

namespace forms {

// The drive list: "/" and the mount points of the real file systems. Drive is the mount
// point of the chosen drive; at first the drive that holds the start-up folder. Choosing
// another drive, by the user or by code, raises Change once.
class DriveListBox : public Control<QComboBox> {
public:
    explicit DriveListBox(QWidget* parent);

    QString Drive() const { return drive_; }
    // Chooses the drive that holds path (a drive's own mount point chooses that drive).
    void setDrive(const QString& path);
    // Replaces the drives listed, which are at first those of the mount table. The chosen
    // drive stays chosen when it is still listed; raises nothing.
    void setDrives(const QStringList& mountPoints);

    std::function<void()> Change;

private:
    void choose(const QString& drive);

    QStringList drives_;
    QString drive_;
};

} // namespace forms
