/*
 * Builds the ordered list of sound font paths that loading works through; whether each file exists
 * is not checked here.
 */
#include "soundfontpath.h"

#include "platform/apppath/apppath.h"

namespace media {

QStringList soundFontCandidates() {
    QStringList paths;
    const QString chosen = qEnvironmentVariable("CANTIVO_SOUNDFONT");
    // An unset or empty variable adds no entry.
    if (!chosen.isEmpty())
        paths << chosen;
    const QString system = QStringLiteral("/usr/share/sounds/sf2/");
    paths << platform::AppPath() + QStringLiteral("default.sf2")
          << system + QStringLiteral("default-GM.sf2") << system + QStringLiteral("FluidR3_GM.sf2")
          << system + QStringLiteral("TimGM6mb.sf2");
    return paths;
}

} // namespace media
