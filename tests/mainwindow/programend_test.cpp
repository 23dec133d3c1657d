// The program's end at a request from outside (a signal, the session's end) shows no box and
// loses nothing; a close by the user shows its error boxes.
#include "form1fixture.h"

#include "core/dialogs.h"
#include "core/settings.h"
#include "dialogs/noteswindow.h"
#include "msgbox/dlgbox.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/textbox.h"
#include "platform/midiout/midiout.h"
#include "support/ordinaryuser.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

using cantivo::state;
using testsupport::Form1Test;
using testsupport::ProgramEnded;

// The request of a signal or the session's end while a message box shows, which nobody
// answers: timer polls until the box is there.
// Records the text of the box that showed in `shown`.
void requestWhileABoxShows(QTimer& timer, const std::unique_ptr<cantivo::Form1>& form,
                           QString& shown) {
    QObject::connect(&timer, &QTimer::timeout, [&timer, &form, &shown] {
        if (msgbox::dlgbox().Loaded()) {
            timer.stop();
            shown = cantivo::state.dlgtext;
            form->endsession();
        }
    });
    timer.start(5);
}

class ProgramEndTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            if (msgbox::dlgbox().Loaded()) {
                boxes << state.dlgtext;
                cantivo::answeropenbox();
            }
        });
        answerer.start(5);
        makeForm(true);
        state.confirmexit = 0;
    }
    void TearDown() override {
        answerer.stop();
        if (cantivo::form4().Loaded())
            cantivo::form4().Command2->press();
        QDir kept(platform::StatePath());
        for (const QString& name : kept.entryList({"*.nte"}, QDir::Files))
            kept.remove(name);
        QDir().rmdir(cantivo::settingsFile());
        QFile::remove(cantivo::settingsFile());
        Form1Test::TearDown();
    }

    QString note() const { return songs.filePath("Song.nte"); }
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    static void chmod(const QString& file, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    }
    // The notes window open on a note that the user may not write, with a text typed.
    void typeIntoAReadOnlyNote() {
        QFile file(note());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
        file.close();
        chmod(note(), 0444);
        state.songpath = songs.filePath("Song.mid");
        state.songname = "Song.mid";
        cantivo::form4().Show();
        cantivo::form4().Text1->setText("typed");
    }
    // A folder where the settings file belongs, so that it cannot be written.
    static void blockTheSettingsFile() {
        QFile::remove(cantivo::settingsFile());
        ASSERT_TRUE(QDir().mkpath(cantivo::settingsFile()));
    }
    // Runs the end, catching what it says on standard error.
    std::string end(const std::function<void()>& how) {
        testing::internal::CaptureStderr();
        EXPECT_THROW(how(), ProgramEnded);
        return testing::internal::GetCapturedStderr();
    }
    // Quit, and a request from outside while the box of a failure shows: what the end said
    // on standard error, and the box that showed.
    std::pair<std::string, QString> quitAndRequestDuringTheBox() {
        answerer.stop();
        QTimer request;
        QString shown;
        requestWhileABoxShows(request, form, shown);
        const std::string said = end([this] { form->Command2_Click(); });
        EXPECT_FALSE(msgbox::dlgbox().Loaded());
        return {said, shown};
    }
    static bool says(const std::string& said, const QString& text) {
        return said.find(text.toStdString()) != std::string::npos;
    }

    QTemporaryDir songs;
    // Every message box that opens is answered and recorded.
    QTimer answerer;
    QStringList boxes;
};

TEST_F(ProgramEndTest, ARequestFromOutsideKeepsANoteThatCannotBeWrittenWithoutABox) {
    testsupport::OrdinaryUserRights user;
    typeIntoAReadOnlyNote();
    state.display = 2;
    const std::string said = end([this] { form->endsession(); });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(", ").toStdString();
    EXPECT_TRUE(says(said, "cantivo: Error Saving Note - Permission denied. (" + note() +
                               ") Its text is kept in " + platform::StatePath() + "Song.nte\n"))
        << said;
    EXPECT_EQ(contents(platform::StatePath() + "Song.nte"), "typed\r\n");
    chmod(note(), 0644);
    EXPECT_EQ(contents(note()), "old\r\n");
    EXPECT_TRUE(contents(cantivo::settingsFile()).contains("Display=2"));
}

// Where the state folder takes no file either, the note goes to a folder of its own in the
// temporary folder, readable by the user alone; where that fails too, its text is said.
TEST_F(ProgramEndTest, ANoteThatNoFolderTakesGoesToTheTemporaryFolderOrStandardError) {
    testsupport::OrdinaryUserRights user;
    QTemporaryDir temporary;
    const QByteArray oldTmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.path().toUtf8());
    ASSERT_TRUE(QDir().mkpath(platform::StatePath()));
    chmod(platform::StatePath(), 0555);
    for (const bool temporaryWritable : {true, false}) {
        SCOPED_TRACE(temporaryWritable ? "temporary folder" : "standard error");
        if (!temporaryWritable)
            chmod(temporary.path(), 0555);
        typeIntoAReadOnlyNote();
        cantivo::form4().Text1->setText("typed\nsecond line");
        const std::string said = end([this] { form->endsession(); });
        chmod(temporary.path(), 0755);
        const QStringList made =
            QDir(temporary.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (temporaryWritable) {
            ASSERT_EQ(made.size(), 1);
            const QString kept = temporary.filePath(made[0] + "/Song.nte");
            EXPECT_TRUE(says(said, "Its text is kept in " + kept + "\n")) << said;
            EXPECT_EQ(contents(kept), "typed\r\nsecond line\r\n");
            EXPECT_EQ(QFileInfo(kept).permissions() & 0x7777,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                          QFileDevice::WriteUser);
            QDir(temporary.filePath(made[0])).removeRecursively();
        } else {
            EXPECT_TRUE(made.isEmpty());
            EXPECT_TRUE(says(said, "Its text follows, to its last line:\ntyped\nsecond line\n"))
                << said;
        }
        chmod(note(), 0644);
        state = cantivo::SharedState{};
        form.reset();
        makeForm(true);
        state.confirmexit = 0;
    }
    chmod(platform::StatePath(), 0755);
    qputenv("TMPDIR", oldTmpdir);
}

TEST_F(ProgramEndTest, AQuitShowsTheErrorAndThenKeepsTheNoteBesideAnEarlierOne) {
    testsupport::OrdinaryUserRights user;
    QDir().mkpath(platform::StatePath());
    QFile earlier(platform::StatePath() + "Song.nte");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("kept before\r\n");
    earlier.close();
    typeIntoAReadOnlyNote();
    const std::string said = end([this] { form->Command2_Click(); });
    EXPECT_EQ(boxes, QStringList{"Error Saving Note - Permission denied."});
    EXPECT_TRUE(says(said, "Its text is kept in " + platform::StatePath() + "Song (2).nte"))
        << said;
    EXPECT_EQ(contents(platform::StatePath() + "Song.nte"), "kept before\r\n");
    EXPECT_EQ(contents(platform::StatePath() + "Song (2).nte"), "typed\r\n");
    chmod(note(), 0644);
}

TEST_F(ProgramEndTest, TheSettingsFileThatCannotBeWrittenIsSaidOnStandardErrorAtARequest) {
    blockTheSettingsFile();
    const std::string said = end([this] { form->endsession(); });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(", ").toStdString();
    EXPECT_TRUE(says(said, "cantivo: Error writing CANTIVO.INI file! " + cantivo::settingsFile() +
                               ": Permission denied\n"))
        << said;

    // A close by the user shows it.
    state = cantivo::SharedState{};
    form.reset();
    makeForm(true);
    state.confirmexit = 0;
    end([this] { form->Command2_Click(); });
    EXPECT_EQ(boxes, QStringList{"Error writing CANTIVO.INI file!"});
}

TEST_F(ProgramEndTest, TheSettingsAndVolumeFilesLinkedToAFifoAreLeftAsTheyAre) {
    const QString fifo = songs.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QFile::remove(cantivo::settingsFile());
    QFile::remove(midiout::volumeFilePath());
    ASSERT_TRUE(QFile::link(fifo, cantivo::settingsFile()));
    ASSERT_TRUE(QFile::link(fifo, midiout::volumeFilePath()));
    const std::string said = end([this] { form->endsession(); });
    EXPECT_TRUE(says(said, "Error writing CANTIVO.INI file!")) << said;
    for (const QString& file : {cantivo::settingsFile(), midiout::volumeFilePath()})
        EXPECT_EQ(QFileInfo(file).symLinkTarget(), fifo) << file.toStdString();
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    QFile::remove(midiout::volumeFilePath());
}

TEST_F(ProgramEndTest, ARequestWhileTheQuitShowsTheNotesErrorGoesOnWithoutTheBox) {
    testsupport::OrdinaryUserRights user;
    typeIntoAReadOnlyNote();
    const auto [said, shown] = quitAndRequestDuringTheBox();
    EXPECT_EQ(shown, "Error Saving Note - Permission denied.");
    EXPECT_TRUE(says(said, "Its text is kept in")) << said;
    EXPECT_EQ(contents(platform::StatePath() + "Song.nte"), "typed\r\n");
    chmod(note(), 0644);
}

TEST_F(ProgramEndTest, ARequestWhileTheQuitShowsTheSettingsErrorGoesOnWithoutTheBox) {
    blockTheSettingsFile();
    const auto [said, shown] = quitAndRequestDuringTheBox();
    EXPECT_EQ(shown, "Error writing CANTIVO.INI file!");
    // The box has said it: standard error does not say it again.
    EXPECT_FALSE(says(said, "Error writing CANTIVO.INI")) << said;
}

TEST_F(Form1Test, ARequestWhileAFailingCommandLineIsReportedEndsWithoutSettings) {
    QFile::remove(cantivo::settingsFile());
    bool endedAtTheRequest = false;
    QTimer request;
    QObject::connect(&request, &QTimer::timeout, [this, &request, &endedAtTheRequest] {
        if (!msgbox::dlgbox().Loaded())
            return;
        request.stop();
        try {
            form->endsession();
        } catch (const ProgramEnded&) {
            endedAtTheRequest = true;
        }
        // The box closes, so that the test can go on.
        cantivo::answeropenbox();
    });
    request.start(5);
    EXPECT_THROW(makeForm(true, "/nonexistent/folder/song.mid"), ProgramEnded);
    EXPECT_TRUE(endedAtTheRequest);
    EXPECT_EQ(state.dlgtitle, "Error!");
    EXPECT_FALSE(QFile::exists(cantivo::settingsFile()));
}

} // namespace
