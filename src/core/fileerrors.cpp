/*
 * Joins the parts as they stand, so lead must bring its own separator; the advice needs an exact,
 * case-sensitive match of the description.
 */
#include "fileerrors.h"

namespace cantivo {

QString fileerror(const QString& lead, const QString& description) {
    QString message = lead + description + u'.';
    if (description == u"File already open")
        message += QStringLiteral("  If Auto-Info is active, allow it to finish reading the "
                                  "current file, then try again.");
    return message;
}

} // namespace cantivo
