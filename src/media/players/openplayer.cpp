/*
 * Resolves the path, checks that the file can be read, and hands it to the player that matches the
 * device type.
 */
#include "midiplayer.h"
#include "platform/fs/fs.h"
#include "videoplayer.h"
#include "waveplayer.h"

namespace media {

std::unique_ptr<Player> openPlayer(const QString& deviceType, const QString& path, QString& error) {
    const QString file = fs::resolve(path);
    // Checked before the device type, so an unreadable file gives its own reason even when the
    // device is unknown too.
    const fs::Result readable = fs::openForReading(file);
    if (!readable.ok) {
        error = readable.description;
        return nullptr;
    }
    if (deviceType.compare(QLatin1String("Sequencer"), Qt::CaseInsensitive) == 0)
        return MidiPlayer::open(file, error);
    if (deviceType.compare(QLatin1String("WaveAudio"), Qt::CaseInsensitive) == 0)
        return WavePlayer::open(file, error);
    if (deviceType.compare(QLatin1String("AVIVideo"), Qt::CaseInsensitive) == 0)
        return VideoPlayer::open(file, error);
    error = QStringLiteral("unknown device type ") + deviceType;
    return nullptr;
}

} // namespace media
