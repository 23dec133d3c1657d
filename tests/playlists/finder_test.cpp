// The drive walk and the drive finder: the order of the walk, what it leaves out, cancel and
// the close box, and the hand-over of the selected songs to the editor.
#include "editorfixture.h"

#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "playlists/drivefinder.h"
#include "playlists/drivewalk.h"

#include <QFile>
#include <QTimer>

#include <unistd.h>

namespace testsupport {
namespace {

using cantivo::state;

class WalkTest : public ::testing::Test {
protected:
    void make(const QStringList& files) {
        for (const QString& f : files) {
            const QString path = dir.filePath(f);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // Every file met, as "folder/name" below the root, in the walk's order.
    QStringList walk(std::function<bool()> cancelled = [] { return false; }) {
        QStringList met;
        cantivo::WalkSteps steps;
        steps.cancelled = std::move(cancelled);
        steps.progress = [] {};
        steps.file = [&](const QString& name, const QString& folder) {
            met << QString(folder + name).mid(dir.path().size() + 1);
            return true;
        };
        end = cantivo::walkdrive(dir.path(), steps);
        return met;
    }

    QTemporaryDir dir;
    cantivo::WalkEnd end = cantivo::WalkEnd::Finished;
};

TEST_F(WalkTest, RootFilesFirstThenEachLevelInTurn) {
    make({"b/deep/x/4.mid", "a/2.mid", "root.mid", "b/3.mid", "a/sub/5.mid"});
    const QStringList met = walk();
    EXPECT_EQ(end, cantivo::WalkEnd::Finished);
    ASSERT_EQ(met.size(), 5) << met.join(u' ').toStdString();
    // Within a level the folder's own order holds.
    std::vector<qsizetype> depths;
    for (const QString& m : met)
        depths.push_back(m.count(u'/'));
    EXPECT_EQ(depths, (std::vector<qsizetype>{0, 1, 1, 2, 3})) << met.join(u' ').toStdString();
}

TEST_F(WalkTest, LinksToFoldersAreNotFollowedAndHiddenNamesAreLeftOut) {
    make({"a/1.mid", "a/b/2.mid", ".hidden/3.mid", "a/.4.mid"});
    ASSERT_EQ(::symlink(dir.path().toUtf8().constData(), dir.filePath("a/b/loop").toUtf8()), 0);
    ASSERT_EQ(::symlink("../1.mid", dir.filePath("a/b/link.mid").toUtf8()), 0);
    QStringList met = walk();
    met.sort();
    EXPECT_EQ(met, QStringList({"a/1.mid", "a/b/2.mid", "a/b/link.mid"}));
    EXPECT_EQ(end, cantivo::WalkEnd::Finished);
}

TEST_F(WalkTest, AFolderThatCannotBeReadIsSkipped) {
    make({"a/1.mid", "b/2.mid", "c/3.mid"});
    // The folders below the root are queued, then one of them goes before it is read.
    bool removed = false;
    QStringList met = walk([&] {
        if (!removed && QFileInfo::exists(dir.filePath("b"))) {
            removed = QDir(dir.filePath("b")).removeRecursively();
        }
        return false;
    });
    EXPECT_TRUE(removed);
    met.sort();
    EXPECT_EQ(met, QStringList({"a/1.mid", "c/3.mid"}));
    EXPECT_EQ(end, cantivo::WalkEnd::Finished);
}

TEST_F(WalkTest, CancelIsHeardBetweenFoldersAlsoInARunOfEmptyFolders) {
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("empty%1").arg(i))));
    make({"empty299/last.mid"});
    int asked = 0;
    const QStringList met = walk([&] { return ++asked > 150; });
    EXPECT_EQ(end, cantivo::WalkEnd::Cancelled);
    EXPECT_TRUE(met.isEmpty());
}

class FinderTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The test's folder stands for a drive.
        finder().Load();
        finder().Drive1->setDrives({QStringLiteral("/"), dir.path()});
        finder().Drive1->setDrive(dir.path());
    }
    void TearDown() override {
        if (finder().Loaded())
            finder().Unload();
        EditorTest::TearDown();
    }
    static cantivo::Form10& finder() { return cantivo::form10(); }
    void find() { finder().Command2->press(); }
    // Runs fn at the search's first yield to the event loop.
    static void atFirstYield(std::function<void()> fn) { QTimer::singleShot(0, fn); }
};

TEST_F(FinderTest, FindsTheSongsOfTheDriveOncePerNameAndHandsTheSelectedToTheEditor) {
    state.allowwav = 0;
    songsIn("one", {"A.mid", "B.rmi", "Wave.wav"});
    // Names that a playlist file cannot hold are passed over without a word.
    songsIn("two", {"A.mid", "C.mid", "Left|right.mid", "New\nline.mid", "Carriage\rreturn.mid"});
    openEditor();
    browse("one");
    editor().Command2->press(); // nothing selected: nothing added
    cantivo::Form10& f = finder();
    find();
    EXPECT_EQ(rows(*f.List2), QStringList({"A.mid", "B.rmi", "C.mid"}));
    EXPECT_EQ(f.Label2->Caption(), " 3 Files Found.");
    EXPECT_EQ(f.Command2->Caption(), "Find Files...");
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_EQ(f.List3->List(0), cantivo::makeentry("A.mid", folder("one")));
    EXPECT_EQ(beeps, 0);

    // Select All then Clear All: nothing selected; then pick two rows and hand them over.
    f.Command3->press();
    EXPECT_EQ(f.List2->selectedRows().size(), 3U);
    f.Command4->press();
    EXPECT_TRUE(f.List2->selectedRows().empty());
    f.List2->setSelected(0, true);
    f.List2->setSelected(2, true);
    f.Command1->press();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(playlistEntries(), QStringList({"A.mid|~/one/", "C.mid|~/two/"}));
    expectLinked(*editor().List2);
    EXPECT_TRUE(editor().Command7->isEnabled());
    EXPECT_EQ(editor().Label11->Caption(), "2 items in playlist.");
}

// The first songs found show at the first yield after them, before the search ends; the
// count follows every song found.
TEST_F(FinderTest, SongsShowInTheListWhileTheSearchRuns) {
    QStringList names;
    for (int i = 0; i < 150; ++i)
        names << QStringLiteral("S%1.mid").arg(i, 3, 10, QChar(u'0'));
    songsIn("one", names);
    openEditor();
    cantivo::Form10& f = finder();
    struct Seen {
        int rows;
        QString count;
    };
    std::vector<Seen> seen;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (f.searching == 1)
            seen.push_back({f.List2->ListCount(), f.Label2->Caption()});
    });
    watch.start();
    find();
    watch.stop();
    ASSERT_FALSE(seen.empty());
    // The folders count too: the yield comes after a little under 100 songs.
    EXPECT_GT(seen.back().rows, 90);
    EXPECT_LT(seen.back().rows, 100);
    EXPECT_EQ(seen.back().count, u' ' + QString::number(seen.back().rows) + " Files Found.");
    EXPECT_EQ(f.List2->ListCount(), 150);
    for (int i = 0; i < f.List2->ListCount(); i += 7)
        EXPECT_EQ(f.List2->List(i), cantivo::entryname(f.List3->List(i)));
}

TEST_F(FinderTest, CancelAndTheCloseBoxDiscardEverything) {
    songsIn("one", {"A.mid"});
    songsIn("two", {"B.mid"});
    openEditor();
    cantivo::Form10& f = finder();
    find();
    ASSERT_EQ(f.List2->ListCount(), 2);

    atFirstYield([&] {
        EXPECT_EQ(f.Command2->Caption(), "Cancel Search");
        EXPECT_EQ(f.Label1->Caption(), "Searching for Files...");
        EXPECT_FALSE(f.Command1->isEnabled());
        f.Command2->press();
    });
    find();
    EXPECT_EQ(f.List2->ListCount(), 0);
    EXPECT_EQ(f.List3->ListCount(), 0);
    EXPECT_EQ(f.Label2->Caption(), " 0 Files Found.");
    EXPECT_TRUE(f.Label1->Caption().startsWith("Select a drive to catalog"));
    EXPECT_EQ(f.searching, 0);

    atFirstYield([&] { f.close(); });
    find();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.searching, 0);
    EXPECT_EQ(editor().List2->ListCount(), 0);
}

TEST_F(FinderTest, AFullResultListEndsTheWalkWithABeepAndTheListsInStep) {
    // More songs than a list holds, in one folder.
    const QString many = folder("many");
    ASSERT_TRUE(QDir().mkpath(many));
    for (int i = 0; i <= forms::ListBox::MaxRows; ++i) {
        QFile file(many + QStringLiteral("/S%1.mid").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    openEditor();
    find();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(finder().List2->ListCount(), forms::ListBox::MaxRows);
    ASSERT_EQ(finder().List3->ListCount(), forms::ListBox::MaxRows);
    for (int i = 0; i < forms::ListBox::MaxRows; i += 997)
        EXPECT_EQ(finder().List2->List(i), cantivo::entryname(finder().List3->List(i)));
    EXPECT_TRUE(finder().Command1->isEnabled());
}

} // namespace
} // namespace testsupport
