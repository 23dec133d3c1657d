/*
 * Derives the device type, the note file and full paths from a song's name by plain string work on
 * its last four characters; only noteshared touches the disk.
 */
#include "songfiles.h"

#include "songnames.h"

#include "platform/fs/fs.h"

#include <algorithm>

namespace cantivo {

QString pathinfolder(const QString& folder, const QString& name) {
    return (folder.endsWith(u'/') ? folder : folder + u'/') + name;
}

QString devicetypeof(const QString& path) {
    if (isMidiSong(path))
        return QStringLiteral("Sequencer");
    const QString ext = extensionOf(path);
    if (ext == u".wav")
        return QStringLiteral("WaveAudio");
    if (ext == u".avi")
        return QStringLiteral("AVIVideo");
    return {};
}

// "Song.mid" gives "Song.nte"; the clamp to 0 turns a path shorter than four characters into
// ".nte" alone.
QString notefileof(const QString& path) {
    return path.left(std::max<qsizetype>(0, path.size() - 4)) + ".nte";
}

bool noteshared(const QString& path) {
    const QString stem = path.left(std::max<qsizetype>(0, path.size() - 4));
    // Paths are compared in resolved form so that the song does not count as its own neighbour.
    const QString self = fs::resolve(path);
    for (const char* ext : {".mid", ".rmi", ".wav", ".avi"}) {
        const QString other = stem + QLatin1String(ext);
        if (fs::canOpenForReading(other) && fs::resolve(other) != self)
            return true;
    }
    return false;
}

} // namespace cantivo
