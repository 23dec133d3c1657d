/*
 * Checks the text that getsonginfo puts into Text1 for the current song, and what the button
 * Command3 opens. The scan tests build a file from raw bytes in a temporary folder, make it
 * current through the shared state, call getsonginfo and compare the box. A scan hands control
 * back to the event loop on its way, so zero-length timers queued before the call run in the
 * middle of it; the tests of nested and abandoned scans depend on that order. The button tests
 * must arrange the answer to a modal window before the press that opens it.
 */
#include "form1fixture.h"
#include "support/songtextbytes.h"

#include "platform/forms/listbox.h"
#include "platform/forms/textbox.h"
#include "support/qtprinters.h"

#include "dialogs/songinfowindow.h"
#include "msgbox/dlgbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/modality.h"
#include "support/modalanswer.h"

#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

using cantivo::state;
using namespace testsupport;

// SetUp meets the conditions without which getsonginfo writes nothing: a row in File1 and
// state.extended set. The tests supply the third, a current song, through choose.
class SongInfoTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        makeForm();
        form->File1->AddItem("Song.mid");
        state.extended = 1;
    }
    // Makes the file the current song.
    void choose(const QString& name) {
        // This sets the state alone, without a click or a check that the file exists, so a test
        // can also name a missing file.
        state.songname = name;
        state.songpath = dir.filePath(name);
    }
    QString scanned(const QString& name, const QByteArray& bytes) {
        // The file has to be on disk before the scan, which reads it through state.songpath.
        writeBytes(dir.filePath(name), bytes);
        choose(name);
        form->getsonginfo();
        return form->Text1->Text();
    }
    QString head(const QString& name, qint64 size) const {
        // The path is expected in lower case as a whole, folder included, whatever the case on
        // disk.
        return "Path/Filename: \n" + dir.filePath(name).toLower() +
               "\n\nFile Size: " + QString::number(size) + " Bytes.\n";
    }

    QTemporaryDir dir;
};

// Soft Karaoke: the marker track with its header texts, then the Words track.
QByteArray karaoke(const QByteArray& words, int padding = 0) {
    // The padding puts zero bytes after the header texts inside the first track. They move the
    // Words track further into the file.
    const QByteArray header = meta(3, "Soft Karaoke") + meta(1, "@KMIDI KARAOKE FILE") +
                              meta(1, "@TSong Title") + meta(1, "Plain");
    // The first word comes a while after the track name: a delta time of two bytes.
    return mthd(1, 2) + mtrk(header + QByteArray(padding, '\0')) +
           mtrk(meta(3, "Words") + '\x81' + words);
}

// The number of tracks comes from the MThd header, not from counting: the first case announces 3
// and holds one track. Without a header that line is missing but texts are still found. A lyric
// that does not end in a space gets a hyphen, so "Hel", "lo " and "world" become "Hel-lo world-".
// Texts at a damaged end keep what is there: the length 0x0A asks for ten bytes, two follow, and
// "Ab" is shown.
TEST_F(SongInfoTest, ShowsTheTextsOfTheFile) {
    // 200 is above 127 and needs two length bytes: 0x81 gives 1 * 128 and 0x48 adds 72.
    const QByteArray twoByteText(200, 'x');
    const struct {
        const char* what;
        QString name;
        QByteArray bytes;
        // After the path and size lines; the size is the file's.
        QString rest;
    } cases[] = {
        {"no text", "a.mid", mthd(1, 3) + mtrk({}),
         "Number of Tracks: 3\n\nNo text found in file."},
        {"no MThd", "b.mid", meta(3, "Name"), "\nName\n"},
        {"two-byte length", "c.mid", midi(QByteArray("\x00\xFF\x01\x81\x48", 5) + twoByteText),
         "Number of Tracks: 1\n\n" + QString(twoByteText) + "\n"},
        {"lyrics joined on a line", "d.mid",
         midi(meta(5, "Hel") + meta(5, "lo ") + meta(5, "world")),
         "Number of Tracks: 1\n\nHel-lo world-"},
        {"a lyric with a line feed ends its line", "e.mid",
         midi(meta(5, "one\ntwo") + meta(5, "three")), "Number of Tracks: 1\n\none two\nthree-"},
        {"character rules", "f.mid",
         midi(meta(3, "Bell\x07") + meta(3, "Caf\xE9") + meta(5, "Caf\xE9") + meta(5, "\x07") +
              meta(1, "a\rb")),
         "Number of Tracks: 1\n\nCaf a b\n"},
        {"an event cut off at the end", "g.mid",
         mthd(0, 1) + QByteArray("\x00\xFF\x03\x0A"
                                 "Ab",
                                 6),
         "Number of Tracks: 1\n\nAb\n"},
        {"a length byte missing at the end", "h.mid", midi(meta(1, "Kept")) + "\xFF\x01\x85",
         "Number of Tracks: 1\n\nKept\n"},
    };
    for (const auto& c : cases) {
        const QString text = scanned(c.name, c.bytes);
        EXPECT_EQ(shown(text), head(c.name, c.bytes.size()) + c.rest) << c.what;
    }
}

// Texts that begin with @ lose two characters, so "@TSong Title" shows as "Song Title" and
// "@LENGL" as "ENGL". In the words, a leading backslash or slash is replaced by a line break, and
// other syllables are joined without a hyphen.
TEST_F(SongInfoTest, SoftKaraokeShowsHeaderLinesAndWords) {
    const QByteArray words =
        meta(1, "\\Hap") + meta(1, "py ") + meta(1, "/birth") + meta(1, "day") + meta(1, "@LENGL");
    const QByteArray bytes = karaoke(words);
    EXPECT_EQ(shown(scanned("k.mid", bytes)),
              "Soft Karaoke File - Scanning...\n\n" + head("k.mid", bytes.size()) +
                  "\nMIDI KARAOKE FILE\nSong Title\nPlain\n\nWords:\n\n\nHappy \nbirthdayENGL\n");

    // A Words track that does not begin within the first two records: only the scanning line.
    const QByteArray far = karaoke(words, 64000);
    // Even the path and size lines are absent here, though the file differs from k.mid in its
    // padding alone.
    EXPECT_EQ(shown(scanned("far.mid", far)), "Soft Karaoke File - Scanning...\n\n");

    // Bytes above 126 in Soft Karaoke texts are Windows-1252.
    EXPECT_TRUE(shown(scanned("w.mid", karaoke(meta(1, "\x93Hi\x94 caf\xE9"))))
                    .endsWith(QString::fromUtf8("Words:\n\n\u201CHi\u201D caf\u00E9")));
}

// A file that is not MIDI is not scanned for texts. Its size line is worded differently, with a
// small "bytes", so head() does not fit here.
TEST_F(SongInfoTest, OtherMediaShowPathAndSize) {
    EXPECT_EQ(shown(scanned("Sound.WAV", QByteArray(1234, 'w'))),
              "Path/Filename: \n" + dir.filePath("Sound.WAV").toLower() +
                  "\n\nFile Size: 1234 bytes.");
    // Nothing was written under this name, so the size cannot be found. The path is still shown,
    // whereas a missing MIDI file empties the box.
    choose("gone.avi");
    form->getsonginfo();
    EXPECT_EQ(shown(form->Text1->Text()),
              "Path/Filename: \n" + dir.filePath("gone.avi").toLower() + "\n\nFile Size: unknown.");
}

TEST_F(SongInfoTest, TheWholeFileIsReadHoweverLarge) {
    // The hyphen is the one added to a lyric without a space at its end. A scan that gave up early
    // would lack the second long text or "Late-".
    const QString longest = QString(LongestText, u'w') + u'-';
    EXPECT_EQ(shown(scanned("big.mid", farApartTexts())), head("big.mid", 20'000'000) +
                                                              "Number of Tracks: 1\n\nFirst\n" +
                                                              longest + longest + "Late-");
}

TEST_F(SongInfoTest, AMissingFileClearsTheBox) {
    form->Text1->setText("old");
    choose("missing.mid");
    form->getsonginfo();
    EXPECT_EQ(form->Text1->Text(), "");
}

TEST_F(SongInfoTest, WritesNothingWithTheLargeDisplayOffOrAnEmptyList) {
    writeBytes(dir.filePath("a.mid"), midi(meta(3, "Name")));
    choose("a.mid");
    // Each of the three conditions is enough by itself to keep getsonginfo from writing.
    const std::function<void()> offs[] = {[] { state.extended = 0; },
                                          [this] { form->File1->Clear(); },
                                          [] { state.songname.clear(); }};
    for (const auto& off : offs) {
        form->Text1->setText("untouched");
        off();
        form->getsonginfo();
        EXPECT_EQ(form->Text1->Text(), "untouched");
        // All three conditions are restored after each pass, so the next one tests its own
        // condition alone. A surplus row does no harm, since the list just has to hold something.
        state.extended = 1;
        form->File1->AddItem("Song.mid");
        choose("a.mid");
    }
}

// Many text events, so that the scan yields many times on its way.
QByteArray longSong(const QByteArray& name) {
    QByteArray events;
    for (int i = 0; i < 200; ++i)
        events += meta(1, name);
    return midi(events);
}

// The first scan yields and the timer starts the second inside it, which in turn yields to the
// third. The third runs to its end before the other two continue, and these must then notice that
// their song is no longer current and leave the box alone.
TEST_F(SongInfoTest, ThreeNestedScansLeaveOnlyTheNewestSongsText) {
    for (const char* name : {"first.mid", "second.mid", "third.mid"})
        writeBytes(dir.filePath(name), longSong(QByteArray(name).toUpper()));
    // Each scan's first yield starts the next song's scan inside it.
    int started = 1;
    // The lambda queues itself again by name, which needs a declared std::function type rather
    // than auto.
    std::function<void()> next = [&] {
        if (started == 3)
            return;
        ++started;
        choose(started == 2 ? "second.mid" : "third.mid");
        // The timer is queued before the scan because getsonginfo does not return until its scan
        // is over. In the third scan it fires once more and returns at the check above.
        QTimer::singleShot(0, next);
        form->getsonginfo();
    };
    choose("first.mid");
    QTimer::singleShot(0, next);
    form->getsonginfo();
    // If the scans did not yield, the nesting would not happen and the text checks below would
    // prove nothing.
    ASSERT_EQ(started, 3);
    const QString text = form->Text1->Text();
    // The song texts are in capitals while the path line is in lower case, so a match can come
    // from the texts alone.
    EXPECT_TRUE(text.contains("THIRD.MID")) << text.left(200).toStdString();
    EXPECT_FALSE(text.contains("FIRST.MID"));
    EXPECT_FALSE(text.contains("SECOND.MID"));
    // longSong writes 200 events, so this count means that the third text is complete and was not
    // written twice.
    EXPECT_EQ(text.count("THIRD.MID"), 200);
}

// The path is cleared at the scan's first yield. The scan then ends without a result, and its own
// progress message stays in the box.
TEST_F(SongInfoTest, ASongStoppedDuringTheScanLeavesTheBoxAlone) {
    writeBytes(dir.filePath("a.mid"), longSong("A"));
    choose("a.mid");
    QTimer::singleShot(0, [] { state.songpath.clear(); });
    form->getsonginfo();
    EXPECT_EQ(form->Text1->Text(), "Scanning File...");
}

} // namespace

namespace {

using cantivo::state;
using namespace testsupport;

class SongInfoButtonTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        makeForm();
    }
    QTemporaryDir dir;
};

// The file type is judged by the ending, whatever its case: "SONG.MID" opens the song window and
// "Sound.wav" gets the error, although all three files hold the same MIDI bytes.
TEST_F(SongInfoButtonTest, OpensTheWindowForMidiSongsOnly) {
    const struct {
        QString song;
        // The caption of the window that opens and the text it shows.
        QString window;
        QString text;
    } cases[] = {
        {"Sound.wav", "Error", "Song Information works only with MIDI files."},
        {"SONG.MID", "Information", "the song information window"},
        {"Song.rmi", "Information", "the song information window"},
    };
    for (const auto& c : cases) {
        form->File1->Clear();
        form->File1->AddItem(c.song);
        // Selected without starting the song.
        state.busy = 1;
        form->File1->setListIndex(0);
        state.busy = 0;
        // With busy set, the click did not make the song current, so its name and path are filled
        // in by hand.
        state.songname = c.song;
        state.songpath = dir.filePath(c.song);
        writeBytes(state.songpath, midi(meta(3, "Name")));
        QString opened;
        QString text;
        // This runs while the window is open, inside press(), which is why the title and text are
        // copied out for the checks that follow.
        answerNextModal("OK", {}, [&](QWidget* w) {
            opened = w->windowTitle();
            if (opened == "Error") {
                text = msgbox::dlgbox().Label1->Caption().trimmed();
                return;
            }
            // The title "Information" alone would not prove which window opened, so the window
            // itself is compared.
            if (w == &cantivo::form3())
                text = "the song information window";
        });
        form->Command3->press();
        EXPECT_EQ(opened, c.window) << c.song.toStdString();
        EXPECT_EQ(text, c.text) << c.song.toStdString();
    }
}

// A row and a path are present but the row is not selected, so the missing selection is what must
// stop the button.
TEST_F(SongInfoButtonTest, DoesNothingWithoutASelectedSong) {
    form->File1->AddItem("Song.mid");
    state.songpath = dir.filePath("Song.mid");
    form->Command3->press();
    EXPECT_EQ(forms::ActiveModal(), nullptr);
    EXPECT_EQ(state.curwin, 0);
}

} // namespace
