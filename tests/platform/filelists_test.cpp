/*
 * Checks the drive list and the folder list against the real file system and a temporary folder
 * tree. Both report through a Change callback, and the tests count its calls to tell a real change
 * from a repeated choice. Showing a folder also records it as the current folder of its drive,
 * which currentFolderOf returns later.
 */
#include "platform/filelists/currentfolders.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/fs/fs.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList itemsOf(const forms::DriveListBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

TEST(DriveListBox, ListsTheDrivesAndStartsOnTheStartUpDrive) {
    forms::DriveListBox box(nullptr);
    const QStringList drives = fs::drives();
    EXPECT_EQ(itemsOf(box), drives);
    // value(0) gives an empty string for an empty list, so the check fails instead of reading out
    // of range.
    EXPECT_EQ(itemsOf(box).value(0), "/");
    EXPECT_EQ(box.Drive(), fs::driveOf(QDir::currentPath(), drives));
    EXPECT_EQ(box.currentText(), box.Drive());
}

// A path inside a drive selects that drive, which is the first change. Setting the same drive
// again adds none, picking "/" is the second, and picking it again adds none.
TEST(DriveListBox, ChoosingAnotherDriveRaisesChangeOnce) {
    QTemporaryDir mounted;
    forms::DriveListBox box(nullptr);
    // Replaces the machine's own drives, so the test has a second drive whatever is mounted.
    box.setDrives({"/", mounted.path()});
    int changes = 0;
    box.Change = [&] { ++changes; };

    box.setDrive(mounted.path() + "/some/folder");
    EXPECT_EQ(box.Drive(), mounted.path());
    EXPECT_EQ(box.currentText(), mounted.path());
    box.setDrive(mounted.path());
    EXPECT_EQ(changes, 1);

    // The user's choice.
    emit box.activated(0);
    EXPECT_EQ(box.Drive(), "/");
    emit box.activated(0);
    EXPECT_EQ(changes, 2);
}

// Gives each test a small tree in which "jazz" shows that sorting ignores letter case, and
// ".hidden" must stay out of the list.
class DirListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"Rock/Live", "jazz", "Blues", ".hidden"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(sub));
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    // List() gives full paths, whereas the tree items show only the last part.
    static QStringList subfolders(const forms::DirListBox& box) {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i)
            out << box.List(i);
        return out;
    }

    QTemporaryDir dir;
};

TEST_F(DirListBoxTest, ShowsTheFolderAndItsSubfoldersInTheListsOrder) {
    forms::DirListBox box(nullptr);
    EXPECT_EQ(box.Path(), QDir::currentPath());
    ASSERT_TRUE(box.setPath(dir.path()));
    EXPECT_EQ(box.Path(), dir.path());
    EXPECT_EQ(subfolders(box), (QStringList{path("Blues"), path("jazz"), path("Rock")}));

    // The tree: the root, each folder down to the current one, then its subfolders.
    const QStringList parts = dir.path().split('/', Qt::SkipEmptyParts);
    QTreeWidgetItem* item = box.topLevelItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(0), "/");
    // Each folder on the way down is the first child of the one above it, so following child(0)
    // must spell out the whole path.
    for (const QString& part : parts) {
        ASSERT_EQ(item->childCount() >= 1, true);
        item = item->child(0);
        EXPECT_EQ(item->text(0), part);
    }
    EXPECT_EQ(box.currentItem(), item);
    ASSERT_EQ(item->childCount(), 3);
    EXPECT_EQ(item->child(2)->text(0), "Rock");
}

// Change fires for the first folder, for "rock/LIVE" and for "..", which makes three; the repeated
// folder with a trailing slash does not count.
TEST_F(DirListBoxTest, PathSetByCodeRaisesChangeOnlyWhenItDiffers) {
    forms::DirListBox box(nullptr);
    int changes = 0;
    box.Change = [&] { ++changes; };
    ASSERT_TRUE(box.setPath(dir.path()));
    EXPECT_EQ(changes, 1);
    // The same folder again raises nothing but is read anew.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Anew"));
    ASSERT_TRUE(box.setPath(dir.path() + "/"));
    EXPECT_EQ(changes, 1);
    // "Anew" sorts before "Blues", so finding it first proves that the folder was read again.
    EXPECT_EQ(box.List(0), path("Anew"));
    // Relative paths count from the current folder; letter case is resolved.
    ASSERT_TRUE(box.setPath("rock/LIVE"));
    EXPECT_EQ(box.Path(), path("Rock/Live"));
    ASSERT_TRUE(box.setPath(".."));
    EXPECT_EQ(box.Path(), path("Rock"));
    EXPECT_EQ(changes, 3);
}

TEST_F(DirListBoxTest, AFolderThatCannotBeReadFailsAndChangesNothing) {
    QFile file(path("song.mid"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    forms::DirListBox box(nullptr);
    ASSERT_TRUE(box.setPath(dir.path()));
    // Counting starts after the first setPath, so that only the failing calls could raise it.
    int changes = 0;
    box.Change = [&] { ++changes; };
    for (const QString& bad : {path("missing"), path("song.mid")})
        EXPECT_FALSE(box.setPath(bad)) << bad.toStdString();
    EXPECT_EQ(box.Path(), dir.path());
    EXPECT_EQ(box.ListCount(), 3);
    EXPECT_EQ(changes, 0);
}

TEST_F(DirListBoxTest, ADoubleClickOpensTheFolder) {
    forms::DirListBox box(nullptr);
    ASSERT_TRUE(box.setPath(dir.path()));
    int changes = 0;
    box.Change = [&] { ++changes; };
    box.resize(300, 400);
    box.show();
    // The item's rectangle and the window handle are needed below, and both depend on the window
    // being on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QRect rock = box.visualItemRect(box.currentItem()->child(2));
    // The click goes to the window, so the item's centre is mapped from viewport to box
    // coordinates.
    QTest::mouseDClick(box.windowHandle(), Qt::LeftButton, {},
                       box.viewport()->mapTo(&box, rock.center()));
    EXPECT_EQ(box.Path(), path("Rock"));
    EXPECT_EQ(subfolders(box), QStringList{path("Rock/Live")});
    EXPECT_EQ(changes, 1);

    // A folder that has gone meanwhile drops out of the list.
    ASSERT_TRUE(QDir(path("Rock")).rmdir("Live"));
    // The tree still holds Live here. Opening it fails, the current folder stays, and the list is
    // read again without a Change.
    emit box.itemDoubleClicked(box.currentItem()->child(0), 0);
    EXPECT_EQ(box.Path(), path("Rock"));
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(DirListBoxTest, EnterOpensTheFocusedFolder) {
    forms::DirListBox box(nullptr);
    ASSERT_TRUE(box.setPath(dir.path()));
    int changes = 0;
    box.Change = [&] { ++changes; };
    // The last row is the last subfolder.
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Path(), path("Rock"));
    EXPECT_EQ(changes, 1);
}

// The folder is remembered under its drive, so it can be asked for by drive alone.
TEST_F(DirListBoxTest, EachDriveRemembersTheLastFolderShownOnIt) {
    forms::DirListBox box(nullptr);
    ASSERT_TRUE(box.setPath(path("jazz")));
    const QString drive = fs::driveOf(path("jazz"), fs::drives());
    EXPECT_EQ(forms::currentFolderOf(drive), path("jazz"));
    // A drive never shown is at its root.
    EXPECT_EQ(forms::currentFolderOf("/no/such/drive"), "/no/such/drive");
}

} // namespace
