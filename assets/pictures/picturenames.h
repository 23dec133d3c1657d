#pragma once
// File names of the program's pictures, which sit in AppPath() + "pictures/".
// Every function returns an empty name for an index it does not know, so a wrong index
// loads an empty picture.

#include <QString>

namespace pictures {

// Colour sets of the time display, by `display`: 0 green, 1 orange, 2 red.
inline QString colourName(int display) {
    switch (display) {
    case 0:
        return QStringLiteral("green");
    case 1:
        return QStringLiteral("orange");
    case 2:
        return QStringLiteral("red");
    default:
        return {};
    }
}

// Time display digits, 25 x 27.
inline QString digit(int display, int value) {
    if (colourName(display).isEmpty() || value < 0 || value > 9)
        return {};
    return QStringLiteral("digit-%1-%2.png").arg(colourName(display)).arg(value);
}
inline QString blankDigit(int display) {
    return colourName(display).isEmpty()
               ? QString()
               : QStringLiteral("digit-%1-blank.png").arg(colourName(display));
}
// Shown on all four digits while the sequencer reset plays.
inline QString resetDigit(int display) {
    return colourName(display).isEmpty()
               ? QString()
               : QStringLiteral("digit-%1-reset.png").arg(colourName(display));
}

// Time display colon, 10 x 27. kind: 1 normal, 2 off (pause and last-seconds blink),
// 3 and 4 the two pictures of the stopped blink (upper dot, lower dot).
inline QString colon(int display, int kind) {
    const QString colour = colourName(display);
    if (colour.isEmpty())
        return {};
    switch (kind) {
    case 1:
        return QStringLiteral("colon-%1.png").arg(colour);
    case 2:
        return QStringLiteral("colon-%1-off.png").arg(colour);
    case 3:
        return QStringLiteral("colon-%1-upper.png").arg(colour);
    case 4:
        return QStringLiteral("colon-%1-lower.png").arg(colour);
    default:
        return {};
    }
}

// The digit picture list in its order: index display * 10 + digit + 1 (1 to 30), the blank
// digit at display + 31, the reset picture at display + 34.
inline constexpr int digitListCount = 36;
inline QString digitList(int index) {
    if (index >= 1 && index <= 30)
        return digit((index - 1) / 10, (index - 1) % 10);
    if (index >= 31 && index <= 33)
        return blankDigit(index - 31);
    if (index >= 34 && index <= 36)
        return resetDigit(index - 34);
    return {};
}

// The colon picture list in its order: index display * 4 + kind (1 to 12).
inline constexpr int colonListCount = 12;
inline QString colonList(int index) {
    if (index < 1 || index > colonListCount)
        return {};
    return colon((index - 1) / 4, (index - 1) % 4 + 1);
}

// Main window animation, 156 x 32; frame 1 is the resting picture.
// Also loadable as ImageList::load(folder, animationStem, animationFrames).
inline constexpr int animationFrames = 30;
inline constexpr const char* animationStem = "anim-";
inline QString animationFrame(int frame) {
    if (frame < 1 || frame > animationFrames)
        return {};
    return QStringLiteral("anim-%1.png").arg(frame);
}

// Message box: banner 301 x 53, seven icon frames 48 x 48 and the icon's first picture.
inline constexpr int msgboxIconFrames = 7;
inline constexpr const char* msgboxIconStem = "msgbox-icon-";
inline QString msgboxIcon(int frame) {
    if (frame < 1 || frame > msgboxIconFrames)
        return {};
    return QStringLiteral("msgbox-icon-%1.png").arg(frame);
}
inline QString msgboxIconDesign() {
    return QStringLiteral("msgbox-icon-design.png");
}
inline QString msgboxBanner() {
    return QStringLiteral("msgbox-banner.png");
}

// Main window decorations: Image4 (31 x 12, large display) and Image5 (165 x 32, playlist mode).
inline QString songInfoDecoration() {
    return QStringLiteral("songinfo-notes.png");
}
inline QString playlistModeBanner() {
    return QStringLiteral("playlist-mode.png");
}
// The small picture on each preset button, 12 x 11.
inline QString presetButton() {
    return QStringLiteral("preset.png");
}

// Tray icon, 16 x 16 and 32 x 32.
inline QString trayIcon(int size) {
    return size == 16 || size == 32 ? QStringLiteral("tray-%1.png").arg(size) : QString();
}
// Application icon in 16, 32, 48, 64, 128 and 256 pixels.
inline constexpr int appIconSizes[] = {16, 32, 48, 64, 128, 256};
inline QString appIcon(int size) {
    for (int s : appIconSizes)
        if (s == size)
            return QStringLiteral("app-icon-%1.png").arg(size);
    return {};
}

// Secondary windows.
inline QString optionsBanner() {
    return QStringLiteral("options-banner.png");
} // 313 x 55
inline QString songInfoBanner() {
    return QStringLiteral("songinfo-banner.png");
} // 370 x 66
inline QString notesDecoration() {
    return QStringLiteral("notes-pad.png");
} // 32 x 32
inline QString aboutBanner() {
    return QStringLiteral("about-banner.png");
} // 385 x 53
inline QString aboutEmblem() {
    return QStringLiteral("about-emblem.png");
} // 97 x 96
inline QString presetsBanner() {
    return QStringLiteral("presets-banner.png");
} // 301 x 53
inline QString quickTipPicture() {
    return QStringLiteral("quicktip-bulb.png");
} // 28 x 41

// The multimedia control's buttons, by command ("Play", "Pause", "Stop"), 16 x 16.
inline QString transportButton(const QString& command) {
    if (command != u"Play" && command != u"Pause" && command != u"Stop")
        return {};
    return QStringLiteral("transport-%1.png").arg(command.toLower());
}
// The folder list's folders, 16 x 16: the open ones on the path, the closed ones below it.
inline QString folder(bool open) {
    return open ? QStringLiteral("folder-open.png") : QStringLiteral("folder-closed.png");
}

} // namespace pictures
