/*
 * Works out the program's folder and the user's config and state folders from the environment,
 * with fallbacks, each ending in a slash.
 */
#include "apppath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
// Adds a slash only where none is: "/opt/x" becomes "/opt/x/", and "/opt/x/" stays.
QString withSlash(QString folder) {
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

QString programFolder() {
    // applicationDirPath() needs the application object, hence the other way below.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Before the application object exists: the same folder, found the same way.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
        .absolutePath();
}
} // namespace

QString AppPath() {
    const QString overridden = qEnvironmentVariable("CANTIVO_APP_DIR");
    if (!overridden.isEmpty())
        return withSlash(overridden);
    return withSlash(programFolder());
}

QString ConfigPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return withSlash(base) + "cantivo/";
}

QString StatePath() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is passed over like an empty one.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + "/.local/state";
    return withSlash(base) + "cantivo/";
}

} // namespace platform
