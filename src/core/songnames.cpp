#include "songnames.h"

#include "sharedstate.h"

namespace cantivo {

QString nameform(const QString& name) {
    if (state.lowercase != 1 || name.isEmpty())
        return name;
    // The first character may take two UTF-16 units.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first).toUpper() + name.mid(first).toLower();
}

QString extensionOf(const QString& name) {
    return name.right(4).toLower();
}

bool isMidiSong(const QString& name) {
    const QString ext = extensionOf(name);
    return ext == u".mid" || ext == u".rmi";
}

bool isPlayable(const QString& name) {
    if (isMidiSong(name))
        return true;
    const QString ext = extensionOf(name);
    return state.allowwav == 1 && (ext == u".wav" || ext == u".avi");
}

} // namespace cantivo
