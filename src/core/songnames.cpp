#include "songnames.h"

#include "state/sharedstate.h"

#include <cstring>

namespace cantivo {

namespace {

// Whether the last four characters, lower-cased, are ext (a lower-case ASCII extension).
bool hasExtension(const QString& name, QStringView ext) {
    return QStringView(name).right(4).compare(ext, Qt::CaseInsensitive) == 0;
}

} // namespace

QString nameform(const QString& name) {
    if (state.lowercase != 1 || name.isEmpty())
        return name;
    const QChar first = name.at(0);
    if (first.unicode() < 0x80) {
        QString out = name.toLower();
        out[0] = first.toUpper();
        return out;
    }
    // The first character may take two UTF-16 units.
    const qsizetype length = first.isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper() + name.mid(length).toLower();
}

QString extensionOf(const QString& name) {
    return name.right(4).toLower();
}

bool isMidiSong(const QString& name) {
    return hasExtension(name, u".mid") || hasExtension(name, u".rmi");
}

bool isPlayableName(const char* name, std::size_t length) {
    // The extensions are ASCII: when the last four characters are one, so are the last four
    // bytes.
    if (length < 4)
        return false;
    char ext[4];
    for (int i = 0; i < 4; ++i) {
        const char c = name[length - 4 + i];
        ext[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const auto is = [&ext](const char* wanted) { return std::memcmp(ext, wanted, 4) == 0; };
    return is(".mid") || is(".rmi") || (state.allowwav == 1 && (is(".wav") || is(".avi")));
}

bool isPlayable(const QString& name) {
    return isMidiSong(name) ||
           (state.allowwav == 1 && (hasExtension(name, u".wav") || hasExtension(name, u".avi")));
}

} // namespace cantivo
