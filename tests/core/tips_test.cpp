/*
 * Checks the tips file: reading and writing single keys with readini and writeini, and stepping
 * through the tips with nexttip and prevtip. CURRENT in the file holds the number of the tip to
 * show next, not of the one on screen, and the expected numbers follow from that. Two environment
 * variables point the program at temporary folders, one for the user's copy of the tips and one
 * for the shipped file. They must be set before the first call, which SetUp does.
 */
#include "core/tips.h"
#include "state/sharedstate.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using cantivo::state;

namespace {

// Each test has its own user folder and its own program folder.
class TipsStore : public ::testing::Test {
protected:
    void SetUp() override {
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        savedApp = qgetenv("CANTIVO_APP_DIR");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("CANTIVO_APP_DIR", app.path().toUtf8());
        // Clears the tip text and file name that an earlier test left in the shared state.
        state = cantivo::SharedState{};
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", savedConfig);
        qputenv("CANTIVO_APP_DIR", savedApp);
    }

    // Makes the folder first, because the temporary one starts out empty. The file is closed on
    // return, so the next call reads the complete bytes.
    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString userTips() const { return config.filePath("cantivo/QUICKTIP.INI"); }
    QString shippedTips() const { return app.filePath("QUICKTIP.INI"); }
    // The user's tips file with tips 1 to 3 and CURRENT.
    void threeTips(const char* current) {
        write(userTips(), QByteArray("[TIP]\r\nSTART=T\r\nCURRENT=") + current +
                              "\r\n1=First tip\r\n2=Second tip\r\n3=Third tip\r\n");
    }
    // Reads from disk and not from state.tipcurrent, so it proves that the new number was really
    // stored.
    QString current() const { return cantivo::readini(userTips(), "TIP", "CURRENT"); }

    QTemporaryDir config;
    QTemporaryDir app;
    QByteArray savedConfig;
    QByteArray savedApp;
};

TEST_F(TipsStore, MissingFileSectionOrKeyReadsUnknown) {
    EXPECT_EQ(cantivo::readini(userTips(), "TIP", "START"), "unknown");
    // START stands under another section here, so a search that ignored sections would find "T".
    write(userTips(), "[Other]\nSTART=T\n[TIP]\nCURRENT=2\n");
    EXPECT_EQ(cantivo::readini(userTips(), "TIP", "START"), "unknown");
    EXPECT_EQ(cantivo::readini(userTips(), "NONE", "CURRENT"), "unknown");
    // Section and key are found whatever their case.
    EXPECT_EQ(cantivo::readini(userTips(), "tip", "current"), "2");
}

TEST_F(TipsStore, LongValuesAreCutTo999Characters) {
    const QByteArray exact(999, 'a');
    // Key 1 has exactly 999 characters and is kept whole; key 2 has 1001 and loses the "bc".
    write(userTips(), "[TIP]\n1=" + exact + "\n2=" + exact + "bc\n");
    EXPECT_EQ(cantivo::readini(userTips(), "TIP", "1"), QString(exact));
    EXPECT_EQ(cantivo::readini(userTips(), "TIP", "2"), QString(exact));
}

TEST_F(TipsStore, NextTipShowsCurrentAndWrapsAfterTheLast) {
    threeTips("3");
    cantivo::nexttip();
    EXPECT_EQ(state.tiptext, "Third tip");
    // Tip 3 is shown and there is no tip 4, so the next number goes back to 1.
    EXPECT_EQ(current(), "1");
    cantivo::nexttip();
    EXPECT_EQ(state.tiptext, "First tip");
    EXPECT_EQ(current(), "2");
    EXPECT_EQ(state.tipcurrent, "2");
    EXPECT_EQ(state.tipfile, userTips());
}

TEST_F(TipsStore, PrevTipStepsBackWithoutWrapping) {
    // The tip on screen is CURRENT - 1, so the one before it is CURRENT - 2, but at least 1. From
    // 4, tip 2 is shown and CURRENT becomes 3, ready for nexttip.
    struct Case {
        const char* current;
        const char* shown;
        const char* currentAfter;
    } cases[] = {
        {"3", "First tip", "2"}, // tip 2 was shown
        {"2", "First tip", "2"}, // tip 1 was shown: no tip 0
        {"1", "First tip", "2"}, // CURRENT wrapped after the last tip
        {"4", "Second tip", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        threeTips(c.current);
        cantivo::prevtip();
        EXPECT_EQ(state.tiptext, c.shown);
        EXPECT_EQ(current(), c.currentAfter);
    }
}

TEST_F(TipsStore, TipReadingUnknownCountsAsMissing) {
    write(userTips(), "[TIP]\nCURRENT=1\n1=First tip\n2=unknown\n3=Third tip\n");
    cantivo::nexttip();
    EXPECT_EQ(state.tiptext, "First tip");
    // "unknown" is also what readini returns for a missing key, so tip 2 ends the list and the
    // number wraps to 1, although tip 3 exists.
    EXPECT_EQ(current(), "1");
}

TEST_F(TipsStore, WithoutAnyTipsFileTheTipIsUnknownAndCurrentIsWritten) {
    cantivo::nexttip();
    EXPECT_EQ(state.tiptext, "unknown");
    // Storing the number creates the file, with its section, when there is none.
    EXPECT_EQ(contents(userTips()), "[TIP]\r\nCURRENT=1\r\n");
}

TEST_F(TipsStore, FirstUseCopiesTheShippedTipsAndLeavesThemAlone) {
    const QByteArray shipped("[TIP]\r\nSTART=T\r\nCURRENT=1\r\n1=Shipped tip\r\n");
    write(shippedTips(), shipped);
    // A copy that kept these read-only permissions could not take the new CURRENT, so the user's
    // file is checked for write permission below.
    QFile::setPermissions(shippedTips(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    cantivo::nexttip();
    EXPECT_EQ(state.tiptext, "Shipped tip");
    EXPECT_EQ(current(), "1");
    EXPECT_EQ(contents(shippedTips()), shipped);
    EXPECT_TRUE(QFile::permissions(userTips()) & QFile::WriteOwner);

    // Later changes of the shipped file do not replace the user's copy.
    write(userTips(), "[TIP]\nCURRENT=1\n1=Edited tip\n");
    cantivo::nexttip();
    EXPECT_EQ(state.tiptext, "Edited tip");
}

TEST_F(TipsStore, WriteIniKeepsEveryOtherLine) {
    // The lines carry traps for a rewrite: a comment, a value with "=" in it, a bare LF among CR
    // LF ends, an empty line, and a second START in another section.
    const QByteArray before("; Quick tips\r\n"
                            "[TIP]\r\n"
                            "START=T\r\n"
                            "1=A tip, with = signs\r\n"
                            "CURRENT=7\n"
                            "\r\n"
                            "[Extra]\r\n"
                            "START=kept\r\n");
    write(userTips(), before);
    EXPECT_EQ(cantivo::writeini(userTips(), "TIP", "START", "F"), "");
    QByteArray expected = before;
    // Matches one place, since the other START has the value "kept".
    expected.replace("START=T", "START=F");
    EXPECT_EQ(contents(userTips()), expected);
}

} // namespace
