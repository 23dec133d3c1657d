// Where the main window's pictures sit, and all of them in the order the window is built.
#include "form1.h"

#include "assets/pictures/picturenames.h"
#include "platform/apppath/apppath.h"

namespace cantivo {

// The parts are joined as they stand, so AppPath() has to end with a separator for the result to
// lie inside its folder.
QString Form1::picturePath(const QString& name) {
    return platform::AppPath() + QStringLiteral("pictures/") + name;
}

QStringList Form1::pictureFiles() {
    // Frame 1 stands first here and comes again in the animation loop below, so the returned list
    // holds its path twice.
    QStringList names{pictures::animationFrame(1),
                      pictures::transportButton("Play"),
                      pictures::transportButton("Pause"),
                      pictures::transportButton("Stop"),
                      pictures::folder(true),
                      pictures::folder(false),
                      pictures::playlistModeBanner(),
                      pictures::songInfoDecoration(),
                      pictures::presetButton()};
    // The numbered pictures count from 1, and the count itself is the last number used.
    for (int i = 1; i <= pictures::digitListCount; ++i)
        names << pictures::digitList(i);
    for (int i = 1; i <= pictures::colonListCount; ++i)
        names << pictures::colonList(i);
    for (int frame = 1; frame <= pictures::animationFrames; ++frame)
        names << pictures::animationFrame(frame);
    for (int size : pictures::appIconSizes)
        names << pictures::appIcon(size);
    // Names become full paths only here, in unchanged order.
    QStringList paths;
    for (const QString& name : names)
        paths << picturePath(name);
    return paths;
}

} // namespace cantivo
