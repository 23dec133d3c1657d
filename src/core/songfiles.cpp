#include "songfiles.h"

#include "songnames.h"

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

QString notefileof(const QString& path) {
    return path.left(std::max<qsizetype>(0, path.size() - 4)) + ".nte";
}

} // namespace cantivo
