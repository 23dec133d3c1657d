/*
 * Checks the buttons that open a song's folder outside the program. A small object takes over Qt's
 * handling of file URLs, so a press ends in a recorded URL and no window opens. The tests put a
 * song path into the shared state, press a button and compare the record, for ordinary folders,
 * for names whose bytes are not UTF-8, and for the case without a song, where a message comes
 * first.
 */
#include "songlistfixture.h"

#include "platform/convert/filenames.h"
#include "platform/forms/commandbutton.h"
#include "support/modalsequence.h"
#include "support/qtprinters.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

using cantivo::state;
using testsupport::SongListTest;

// Stands in for the desktop's file manager: records each URL it is asked to open.
class FileManager : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name through the meta-object, so the class needs Q_OBJECT and this
    // source file has to include its moc output at the end.
    FileManager() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // Gives file URLs back to the desktop, so that the recorder does not outlast its test.
    ~FileManager() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

TEST_F(SongListTest, TheFolderCommandsOpenTheSongsFolderAsAFileUrl) {
    FileManager files;
    showSongs({"Song.mid"});
    // Opening a folder must not move the process to it; the last check compares with this.
    const QString start = QDir::currentPath();
    // A song at the root must give "/" and not an empty folder. The "#" would begin a fragment if
    // it went into the URL unescaped. In the last row the song lies elsewhere, yet the folder
    // shown in the list is opened.
    const struct {
        const char* what;
        forms::CommandButton* button;
        QString songpath;
        QString folder;
    } cases[] = {
        {"Folder", form->Command22, "/music/old/Song.mid", "/music/old"},
        {"Folder at the root", form->Command22, "/Song.mid", "/"},
        {"Explore", form->Command23, "/music/a b#c/Song.mid", "/music/a b#c"},
        {"Explore of the list", form->Command24, "/music/old/Song.mid", dir.path()},
    };
    for (const auto& c : cases) {
        state.songpath = c.songpath;
        files.opened.clear();
        c.button->press();
        ASSERT_EQ(files.opened.size(), 1) << c.what;
        EXPECT_TRUE(files.opened[0].isLocalFile()) << c.what;
        EXPECT_EQ(files.opened[0].toLocalFile(), c.folder) << c.what;
    }
    EXPECT_EQ(QDir::currentPath(), start);
}

TEST_F(SongListTest, AFolderNameThatIsNotUtf8ReachesTheFileManagerByteForByte) {
    FileManager files;
    showSongs({"Song.mid"});
    // "caf\xE9 dir" in Latin-1, and a name with a character of the range that stands for
    // such bytes, spelled in UTF-8.
    for (const QByteArray& folder :
         {QByteArray("/music/caf\xE9 dir"), QByteArray("/music/\xEF\x9F\xA9 real")}) {
        for (forms::CommandButton* button : {form->Command22, form->Command23}) {
            state.songpath = convert::nameFromBytes(folder + "/Song.mid");
            files.opened.clear();
            button->press();
            ASSERT_EQ(files.opened.size(), 1);
            const QByteArray sent = files.opened[0].toEncoded();
            EXPECT_EQ(sent, "file://" + folder.toPercentEncoding("/")) << sent.toStdString();
            EXPECT_EQ(QByteArray::fromPercentEncoding(sent.mid(7)), folder);
        }
    }
}

TEST_F(SongListTest, WithoutASongTheFolderCommandsSaySoAndOpenTheCurrentFolder) {
    FileManager files;
    state.songpath.clear();
    for (forms::CommandButton* button : {form->Command22, form->Command23}) {
        files.opened.clear();
        // The press blocks in the message box, so its answer has to be queued beforehand.
        const auto log = testsupport::answerInTurn({{"OK"}});
        button->press();
        ASSERT_EQ(log->size(), 1u);
        EXPECT_EQ(log->at(0).title, "No File");
        EXPECT_EQ(log->at(0).text, "No file playing - using current directory.");
        ASSERT_EQ(files.opened.size(), 1);
        EXPECT_EQ(files.opened[0].toLocalFile(), QDir::currentPath());
    }
}

} // namespace

#include "explore_test.moc"
