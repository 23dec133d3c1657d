#include "keptnote.h"

#include "core/standarderror.h"
#include "platform/apppath/apppath.h"
#include "platform/convert/filenames.h"
#include "platform/fs/fs.h"

#include <QDir>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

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

// The note's name, "Song.nte", in a new folder of the temporary folder that only the user may
// enter, made first as a file that only the user may read; empty when neither can be made.
QString temporaryName(const QString& notepath) {
    QString base = qEnvironmentVariable("TMPDIR");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QStringLiteral("/tmp");
    QByteArray folder = convert::nameToBytes(base + QStringLiteral("/cantivo-note-XXXXXX"));
    if (!::mkdtemp(folder.data()))
        return {};
    const QString name =
        convert::nameFromBytes(folder) + u'/' + notepath.mid(notepath.lastIndexOf(u'/') + 1);
    const int fd = ::open(convert::nameToBytes(name).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    ::close(fd);
    return name;
}

} // namespace

void keepunsavednote(const QString& notepath, const QString& text, const NoteForm& form,
                     const QString& error) {
    const QByteArray why = error.toUtf8() + " (" + convert::nameToBytes(notepath) + ")";
    const QString folder = platform::StatePath();
    QDir().mkpath(folder);
    QString kept = freeName(folder, notepath);
    fs::Result written = kept.isEmpty() ? fs::Result::failed(QStringLiteral("File already exists"))
                                        : writenote(kept, text, form);
    if (!written.ok) {
        const QString elsewhere = temporaryName(notepath);
        if (!elsewhere.isEmpty() && writenote(elsewhere, text, form).ok) {
            kept = elsewhere;
            written = {};
        }
    }
    if (written.ok) {
        sayonstderr(why + " Its text is kept in " + convert::nameToBytes(kept));
        return;
    }
    sayonstderr(why + " Its text could not be kept in " + convert::nameToBytes(folder) +
                " or in the temporary folder either: " + written.description.toUtf8() +
                ". Its text follows, to its last line:\n" + text.toUtf8());
}

} // namespace cantivo
