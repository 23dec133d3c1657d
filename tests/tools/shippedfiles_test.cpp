// The files shipped next to the program: tips, help, web links and demo songs.

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers check for
// empty data before they look at the content.
QByteArray readAppFile(const QString& name) {
    QFile file(QDir(QStringLiteral(CANTIVO_BUILT_APP_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TEST(ShippedFiles, TipsFileHasItsSectionSwitchCounterAndNumberedTips) {
    const QByteArray data = readAppFile("QUICKTIP.INI");
    ASSERT_FALSE(data.isEmpty());
    // Equal counts mean that no line feed stands without a carriage return before it. Splitting at
    // the line feed below therefore leaves a \r at the end of each line.
    EXPECT_EQ(data.count("\n"), data.count("\r\n"));
    const QList<QByteArray> lines = data.split('\n');
    // Stops the test before the fixed indexes below could run past the end of a short file.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "[TIP]\r");
    EXPECT_EQ(lines[1], "START=T\r");
    EXPECT_EQ(lines[2], "CURRENT=1\r");
    int tips = 0;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        // The piece after the final line break is empty. A blank line between tips still holds its
        // \r, so it is not skipped here and fails the prefix check.
        if (lines[i].isEmpty())
            continue;
        // The numbers must run from 1 without a gap or a repeat: after two tips the next line has
        // to begin with "3=".
        const QByteArray prefix = QByteArray::number(tips + 1) + "=";
        ASSERT_TRUE(lines[i].startsWith(prefix)) << lines[i].toStdString();
        // Cuts the number and the trailing \r, so "1=Hello\r" leaves "Hello".
        const QByteArray text = lines[i].mid(prefix.size()).chopped(1);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_LT(text.size(), 1000);
        EXPECT_NE(text.trimmed().toLower(), "unknown");
        ++tips;
    }
    EXPECT_GE(tips, 15);
    EXPECT_LE(tips, 25);
}

// The options dialog's What's-This help opens these topics.
TEST(ShippedFiles, HelpPageHasAnAnchorForEveryOptionsTopic) {
    const QString help = QString::fromUtf8(readAppFile("cantivo.html"));
    ASSERT_FALSE(help.isEmpty());
    const int topics[] = {2001, 2002, 2018, 2003, 2016, 2098, 2097, 2096, 2008, 2009, 7747,
                          7746, 2004, 2005, 2006, 8500, 2017, 8590, 8597, 8797, 8810, 8830,
                          8796, 8600, 8693, 8596, 8794, 8697, 2010, 8692, 8691, 1032, 2011};
    // The closing quote is part of the text looked for, so an anchor named 20010 would not pass
    // for topic 2001.
    for (int topic : topics)
        EXPECT_TRUE(help.contains(QStringLiteral("<a name=\"%1\">").arg(topic))) << topic;
}

TEST(ShippedFiles, HelpAndWebLinksPagesLinkOnlyToWhatExists) {
    const QString help = QString::fromUtf8(readAppFile("cantivo.html"));
    const QRegularExpression link("href=\"#([^\"]+)\"");
    // Only links within the page are followed: the pattern wants a # right after the opening quote
    // and captures what comes after it, which must be the name of an anchor in the same page.
    for (auto it = link.globalMatch(help); it.hasNext();) {
        const QString anchor = it.next().captured(1);
        EXPECT_TRUE(help.contains("<a name=\"" + anchor + "\">")) << anchor.toStdString();
    }
    const QString links = QString::fromUtf8(readAppFile("cantivo.htm"));
    EXPECT_TRUE(links.contains("https://www.midi.org/"));
    EXPECT_TRUE(links.contains("https://www.fluidsynth.org/"));
    EXPECT_FALSE(readAppFile("cantivo.hlp").isEmpty());
}

TEST(ShippedFiles, DemoSongsAreMidiFiles) {
    const QDir demo(QDir(QStringLiteral(CANTIVO_BUILT_APP_DIR)).filePath("demo"));
    const QStringList songs = demo.entryList({"*.mid", "*.rmi"}, QDir::Files);
    EXPECT_GE(songs.size(), 4);
    EXPECT_LE(songs.size(), 6);
    int riff = 0;
    for (const QString& name : songs) {
        const QByteArray data = readAppFile("demo/" + name);
        if (name.endsWith(".rmi")) {
            ++riff;
            EXPECT_TRUE(data.startsWith("RIFF")) << name.toStdString();
            // Bytes 4 to 7 hold the RIFF size and are passed over. The form type and the first
            // chunk's name fill bytes 8 to 15, that chunk's length bytes 16 to 19, and the MIDI
            // data starts at byte 20.
            EXPECT_EQ(data.mid(8, 8), "RMIDdata") << name.toStdString();
            EXPECT_EQ(data.mid(20, 4), "MThd") << name.toStdString();
        } else {
            EXPECT_TRUE(data.startsWith("MThd")) << name.toStdString();
        }
        EXPECT_TRUE(data.contains("(c) Cantivo demo")) << name.toStdString();
    }
    // Exactly one demo song comes in the RIFF form; the others are plain MIDI files.
    EXPECT_EQ(riff, 1);
}

} // namespace
