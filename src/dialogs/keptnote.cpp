#include "keptnote.h"

#include "notefile.h"

#include "core/standarderror.h"
#include "platform/apppath/apppath.h"
#include "platform/convert/filenames.h"
#include "platform/fs/fs.h"

#include <QDir>

namespace cantivo {

namespace {

constexpr int MaxNameTries = 1000;

// A name of the state folder that no file holds yet; empty when every try is taken.
QString freeName(const QString& folder, const QString& notepath) {
    QString stem = notepath.mid(notepath.lastIndexOf(u'/') + 1);
    if (stem.endsWith(QLatin1String(".nte")))
        stem.chop(4);
    for (int n = 1; n <= MaxNameTries; ++n) {
        const QString name = folder + stem + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) +
                             QStringLiteral(".nte");
        if (!fs::exists(name))
            return name;
    }
    return {};
}

} // namespace

void keepunsavednote(const QString& notepath, const QString& text, const QString& error) {
    const QByteArray why = error.toUtf8() + " (" + convert::nameToBytes(notepath) + ")";
    const QString folder = platform::StatePath();
    QDir().mkpath(folder);
    const QString kept = freeName(folder, notepath);
    const fs::Result written = kept.isEmpty()
                                   ? fs::Result::failed(QStringLiteral("File already exists"))
                                   : writenote(kept, text);
    if (written.ok)
        sayonstderr(why + " Its text is kept in " + convert::nameToBytes(kept));
    else
        sayonstderr(why + " Its text could not be kept in " + convert::nameToBytes(folder) +
                    " either: " + written.description.toUtf8() + ".");
}

} // namespace cantivo
