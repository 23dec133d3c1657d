/*
 * Checks the song information window, which reads the file at state.songpath when it is activated,
 * sorts its texts into six boxes and shows its size, type and track count. Most tests write a file
 * with choose, call Form_Activate directly and compare the boxes and labels. The window and the
 * shared state are used by every test, so the fixture resets the state and loads and unloads the
 * window around each. Two tests use a timer to act in the middle of a scan.
 */
#include "dialogs/songinfowindow.h"

#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "state/sharedstate.h"
#include "support/qtprinters.h"
#include "support/songtextbytes.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using cantivo::form3;
using cantivo::state;
using namespace testsupport;

class Form3Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before loading, because Load places the window from the stored position and an
        // earlier test may have left one there.
        state = cantivo::SharedState{};
        form3().Load();
    }
    void TearDown() override { form3().Unload(); }

    // Sets the name and the path together: the window shows the name but reads the file at the
    // path.
    void choose(const QString& name, const QByteArray& bytes) {
        writeBytes(dir.filePath(name), bytes);
        state.songname = name;
        state.songpath = dir.filePath(name);
    }
    static QStringList boxes() {
        QStringList out;
        for (int k = 1; k <= 6; ++k)
            out << shown(form3().Text1[k]->Text());
        return out;
    }

    QTemporaryDir dir;
};

// Text types 1 to 5 have a box each, in that order, and types 6, 7 and 15 share the sixth. The
// track count comes from the header: the first case says 12 although the file has one track.
// Without a header both labels show "?", yet the text is still found.
TEST_F(Form3Test, SortsTheTextsIntoBoxesByType) {
    const struct {
        const char* what;
        QByteArray bytes;
        QString type;
        QString tracks;
        QStringList boxes;
    } cases[] = {
        {"every kind of text",
         mthd(1, 12) +
             mtrk(meta(1, "Text") + meta(2, "(c) Me") + meta(3, "Piano") + meta(4, "Grand") +
                  meta(6, "Verse") + meta(7, "Cue") + meta(15, "Other")),
         "1",
         "12",
         {"Text\n", "(c) Me\n", "Piano\n", "Grand\n", "", "Verse\nCue\nOther\n"}},
        {"lyrics: a line feed inside still gets its dash",
         midi(meta(5, "a\nb") + meta(5, "c ") + meta(5, "d\n")),
         "0",
         "1",
         {"", "", "", "", "a b-\nc d \n", ""}},
        {"no MThd", meta(3, "Found anyway"), "?", "?", {"", "", "Found anyway\n", "", "", ""}},
    };
    // In the lyrics case "a\nb" becomes "a b", gets a dash because it does not end in a blank, and
    // then a line break for the line feed it held. "c " ends in a blank and gets no dash. "d\n"
    // becomes "d " and a line break.
    for (const auto& c : cases) {
        choose("song.mid", c.bytes);
        form3().Form_Activate();
        EXPECT_EQ(form3().Label13->Caption(), c.type) << c.what;
        EXPECT_EQ(form3().Label5->Caption(), c.tracks) << c.what;
        EXPECT_EQ(form3().Label2->Caption(), QString::number(c.bytes.size()) + " bytes") << c.what;
        EXPECT_EQ(form3().text2->Text(), "song.mid");
        EXPECT_EQ(boxes(), c.boxes) << c.what;
        EXPECT_EQ(state.curwin, 3);
    }
}

// The window lives for the whole run: a song that cannot be read shows nothing of the song
// shown before it.
TEST_F(Form3Test, AFileThatCannotBeOpenedShowsTheErrorAndNothingOfTheSongBefore) {
    choose("song.mid", mthd(1, 5) + mtrk(meta(3, "Old")));
    form3().Form_Activate();
    ASSERT_EQ(form3().Label5->Caption(), "5");
    // Closed and loaded again, as when the window is opened for another song. The 5 tracks and the
    // text "Old" must not survive this.
    form3().Command1_Click();
    form3().Load();
    state.songpath = dir.filePath("missing.mid");
    form3().Form_Activate();
    // The message takes the first box and the labels stay blank; "?" is for a file that can be
    // read but has no header.
    EXPECT_EQ(boxes(), (QStringList{"Error Encountered!", "", "", "", "", ""}));
    EXPECT_EQ(form3().Label2->Caption(), "");
    EXPECT_EQ(form3().Label13->Caption(), "");
    EXPECT_EQ(form3().Label5->Caption(), "");
}

TEST_F(Form3Test, TheWholeFileIsReadHoweverLarge) {
    const QByteArray bytes = farApartTexts();
    choose("big.mid", bytes);
    form3().Form_Activate();
    EXPECT_EQ(form3().Label2->Caption(), "20000000 bytes");
    // Each lyric without a blank at its end gets a dash. The long text is expected twice in full,
    // followed by "Late-", so neither a cut text nor an early stop would pass.
    const QString longest = QString(LongestText, u'w') + u'-';
    EXPECT_EQ(boxes(), (QStringList{"", "", "First\n", "", longest + longest + "Late-", ""}));
}

// Enough texts for the scan to yield many times.
QByteArray manyNames(const QByteArray& name = "Name") {
    QByteArray events;
    for (int i = 0; i < 100; ++i)
        events += meta(3, name);
    return midi(events);
}

TEST_F(Form3Test, ActivatingAgainDuringTheScanFillsTheBoxesOnce) {
    choose("song.mid", manyNames());
    bool again = false;
    // A timer of 0 fires when the scan lets events through, so the second activation runs inside
    // the first. The flag proves that it did.
    QTimer::singleShot(0, [&] {
        again = true;
        choose("other.mid", manyNames("Other"));
        form3().Form_Activate();
    });
    form3().Form_Activate();
    ASSERT_TRUE(again);
    // Only the song chosen last may fill the box. A first scan that carried on would leave "Name"
    // texts or double the count.
    EXPECT_EQ(form3().Text1[3]->Text().count("Other"), 100);
    EXPECT_EQ(form3().Text1[3]->Text().count("Name"), 0);
}

TEST_F(Form3Test, AScanWritesNothingOnceTheWindowIsClosed) {
    choose("song.mid", manyNames());
    // Closes the window from inside the running scan, which must then end without putting the
    // texts it has gathered into the box.
    QTimer::singleShot(0, [] { form3().Command1_Click(); });
    form3().Form_Activate();
    EXPECT_FALSE(form3().Loaded());
    EXPECT_EQ(form3().Text1[3]->Text(), "");
    EXPECT_EQ(state.curwin, 1);
}

TEST_F(Form3Test, OpensWhereItWasClosed) {
    form3().Move(1500, 2250);
    form3().Command1_Click();
    EXPECT_EQ(state.f3left, 1500);
    EXPECT_EQ(state.f3top, 2250);
    // Moved away after closing, so the place found after Load can only come from the stored
    // values.
    form3().Move(0, 0);
    form3().Load();
    EXPECT_EQ(form3().Left(), 1500);
    EXPECT_EQ(form3().Top(), 2250);
}

} // namespace
