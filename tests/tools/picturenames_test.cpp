/*
 * Checks the names that the picture functions give and the picture files behind them. The first
 * test compares names alone and loads nothing. The other two open the images in the built app
 * folder through picturesFolder, so that folder must be filled before they run. One of them also
 * compares the number of PNG files there with its own list, so adding a picture to the folder
 * means adding a row to that list.
 */
#include "assets/pictures/picturenames.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The path is fixed when the test is compiled, so setting CANTIVO_APP_DIR in the environment does
// not move these checks to another folder.
QString picturesFolder() {
    return QDir(QStringLiteral(CANTIVO_BUILT_APP_DIR)).filePath("pictures");
}

TEST(PictureNames, ImageListIndexesFollowTheDisplayNumbering) {
    struct Case {
        int index;
        const char* file;
    };
    // Indexes start at 1 and run in tens, one ten for each colour: 27 is the seventh of the third
    // ten, which is red 6. The blank and reset pictures follow after 30.
    const Case digits[] = {
        {1, "digit-green-0.png"},
        {10, "digit-green-9.png"},
        {11, "digit-orange-0.png"},
        {27, "digit-red-6.png"},
        {30, "digit-red-9.png"},
        {31, "digit-green-blank.png"},
        {33, "digit-red-blank.png"},
        {34, "digit-green-reset.png"},
        {36, "digit-red-reset.png"},
        {0, ""},
        {37, ""},
    };
    for (const auto& c : digits)
        EXPECT_EQ(pictures::digitList(c.index), QString(c.file)) << c.index;

    // Each colour takes four places in a row. Index 5 gives (5 - 1) / 4 = 1 with nothing over, the
    // plain orange colon; 12 gives 11 / 4 = 2 with 3 over, the lower dot of the red one.
    const Case colons[] = {
        {1, "colon-green.png"},
        {2, "colon-green-off.png"},
        {3, "colon-green-upper.png"},
        {4, "colon-green-lower.png"},
        {5, "colon-orange.png"},
        {12, "colon-red-lower.png"},
        {0, ""},
        {13, ""},
    };
    for (const auto& c : colons)
        EXPECT_EQ(pictures::colonList(c.index), QString(c.file)) << c.index;

    // Displays run from 0 to 2 and digits from 0 to 9, so each of these two calls is one past an
    // end. An argument outside the range gives an empty name, not a neighbour's picture.
    EXPECT_TRUE(pictures::digit(3, 0).isEmpty());
    EXPECT_TRUE(pictures::digit(0, 10).isEmpty());
    EXPECT_TRUE(pictures::animationFrame(31).isEmpty());
    EXPECT_TRUE(pictures::transportButton("Record").isEmpty());
}

TEST(PictureNames, EveryNamedPictureExistsAtItsSize) {
    struct Expected {
        QString file;
        QSize size;
    };
    std::vector<Expected> all;
    for (int i = 1; i <= pictures::digitListCount; ++i)
        all.push_back({pictures::digitList(i), {25, 27}});
    for (int i = 1; i <= pictures::colonListCount; ++i)
        all.push_back({pictures::colonList(i), {10, 27}});
    for (int i = 1; i <= pictures::animationFrames; ++i)
        all.push_back({pictures::animationFrame(i), {156, 32}});
    for (int i = 1; i <= pictures::msgboxIconFrames; ++i)
        all.push_back({pictures::msgboxIcon(i), {48, 48}});
    all.push_back({pictures::msgboxIconDesign(), {48, 48}});
    all.push_back({pictures::msgboxBanner(), {301, 53}});
    all.push_back({pictures::songInfoDecoration(), {31, 12}});
    all.push_back({pictures::playlistModeBanner(), {165, 32}});
    all.push_back({pictures::presetButton(), {12, 11}});
    all.push_back({pictures::trayIcon(16), {16, 16}});
    all.push_back({pictures::trayIcon(32), {32, 32}});
    for (int size : pictures::appIconSizes)
        all.push_back({pictures::appIcon(size), {size, size}});
    all.push_back({pictures::optionsBanner(), {313, 55}});
    all.push_back({pictures::songInfoBanner(), {370, 66}});
    all.push_back({pictures::notesDecoration(), {32, 32}});
    all.push_back({pictures::aboutBanner(), {385, 53}});
    all.push_back({pictures::aboutEmblem(), {97, 96}});
    all.push_back({pictures::presetsBanner(), {301, 53}});
    all.push_back({pictures::quickTipPicture(), {28, 41}});
    for (const char* command : {"Play", "Pause", "Stop"})
        all.push_back({pictures::transportButton(command), {16, 16}});
    all.push_back({pictures::folder(true), {16, 16}});
    all.push_back({pictures::folder(false), {16, 16}});

    const QDir folder(picturesFolder());
    for (const auto& e : all) {
        // QImage is null when the file is missing or cannot be decoded. The assertion then ends
        // the test, so the pictures after it and the count are not checked in that run.
        const QImage picture(folder.filePath(e.file));
        ASSERT_FALSE(picture.isNull()) << e.file.toStdString();
        EXPECT_EQ(picture.size(), e.size) << e.file.toStdString();
    }
    // Catches a PNG that no row names. This relies on the rows naming different files: a name
    // listed twice would make up for one unlisted picture.
    EXPECT_EQ(folder.entryList({"*.png"}, QDir::Files).size(), static_cast<qsizetype>(all.size()));
}

// A digit picture lights exactly the segments of its digit: sampled at the middle of each
// segment, lit segments are bright and the others dark.
TEST(PictureNames, DigitsLightTheirSegments) {
    // Segment centres a to g on the 25 x 27 digit.
    const QPoint centres[] = {{13, 4}, {18, 8}, {17, 19}, {12, 23}, {7, 19}, {8, 8}, {13, 13}};
    // Indexed by the digit: entry 1 is "bc", so for a 1 only the centres numbered 1 and 2 may be
    // bright.
    const char* lit[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                         "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    const QDir folder(picturesFolder());
    for (int display = 0; display < 3; ++display) {
        for (int d = 0; d <= 9; ++d) {
            const QImage picture(folder.filePath(pictures::digit(display, d)));
            ASSERT_FALSE(picture.isNull());
            for (int s = 0; s < 7; ++s) {
                const bool on = QString(lit[d]).contains(QChar('a' + s));
                const QColor c = picture.pixelColor(centres[s]);
                // The strongest channel is compared, so one threshold serves every colour: a red
                // of (200, 0, 0) counts as lit although its average is low. Comparing with on also
                // catches a segment that is bright when it should be dark.
                EXPECT_EQ(std::max({c.red(), c.green(), c.blue()}) > 160, on)
                    << "display " << display << " digit " << d << " segment " << char('a' + s);
            }
        }
    }
}

} // namespace
