/*
 * Turns the bytes of a file name into a QString and back without loss. nameFromBytes takes one
 * UTF-8 sequence at a time from decodeAt and stores undecodable bytes as marks; nameToBytes turns
 * each mark into its byte and encodes the runs between them. shownName replaces marks one for one,
 * so positions in the shown text and in the name agree, which nameFromShown relies on.
 */
#include "filenames.h"

#include <algorithm>
#include <utility>

namespace convert {

namespace {

constexpr char16_t FirstByteMark = 0xF780; // the mark of byte 0x80
constexpr char16_t LastByteMark = 0xF7FF;  // the mark of byte 0xFF

bool isByteMark(char32_t c) {
    return c >= FirstByteMark && c <= LastByteMark;
}

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence at bytes[i] and its length, or a length of
// 0 when none starts there (a stray byte, a cut or overlong sequence, a surrogate, beyond
// U+10FFFF).
std::pair<char32_t, qsizetype> decodeAt(QByteArrayView bytes, qsizetype i) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = byte(0);
    qsizetype length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return {lead, 1};
    // 0xC0 and 0xC1 could only start overlong forms, so two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return {0, 0};
    }
    // This must come before the loop, which would otherwise read past the end of a cut sequence.
    if (i + length > bytes.size())
        return {0, 0};
    for (qsizetype k = 1; k < length; ++k) {
        if (!continuation(byte(k)))
            return {0, 0};
        c = (c << 6) | (byte(k) & 0x3F);
    }
    // The smallest value for the length catches overlong forms: E0 80 80 decodes to 0, below
    // 0x800.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

} // namespace

QString nameFromBytes(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto [c, length] = decodeAt(bytes, i);
        // A real U+F7E9 must not pass as a mark, or it would turn back into the single byte E9.
        // Its bytes EF 9F A9 become U+F7EF, U+F79F and U+F7A9 instead.
        if (length == 0 || isByteMark(c)) {
            // Only the first byte: what follows may start a sequence of its own.
            const qsizetype marked = length == 0 ? 1 : length;
            for (qsizetype k = 0; k < marked; ++k) {
                const auto b = static_cast<unsigned char>(bytes[i + k]);
                // b is at least 0x80 here, since a lower byte decodes by itself and is no mark.
                name += QChar(static_cast<char16_t>(FirstByteMark + (b - 0x80)));
            }
            i += marked;
            continue;
        }
        if (c < 0x10000) {
            name += QChar(static_cast<char16_t>(c));
        } else {
            name += QChar(QChar::highSurrogate(c));
            name += QChar(QChar::lowSurrogate(c));
        }
        i += length;
    }
    return name;
}

QByteArray nameToBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype plainFrom = 0;
    // Encodes the characters from plainFrom up to the given position in one piece, which keeps
    // surrogate pairs together.
    const auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            bytes += QStringView(name).mid(plainFrom, to - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!isByteMark(c))
            continue;
        flushPlain(i);
        bytes += static_cast<char>(0x80 + (c - FirstByteMark));
        plainFrom = i + 1;
    }
    flushPlain(name.size());
    return bytes;
}

QString shownName(const QString& name) {
    QString shown = name;
    for (QChar& c : shown) {
        if (isByteMark(c.unicode()))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

QString nameFromShown(const QString& text, const QString& name) {
    const QString shown = shownName(name);
    const qsizetype most = std::min(text.size(), shown.size());
    qsizetype front = 0;
    while (front < most && text[front] == shown[front])
        ++front;
    qsizetype back = 0;
    // The limit keeps the common end from overlapping the common beginning when the text has
    // repeated characters.
    while (back < most - front && text[text.size() - 1 - back] == shown[shown.size() - 1 - back])
        ++back;
    return name.left(front) + text.mid(front, text.size() - front - back) + name.right(back);
}

} // namespace convert
