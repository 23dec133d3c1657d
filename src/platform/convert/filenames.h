#pragma once
// File names are bytes. A name's valid UTF-8 reads as its characters; each byte that is not
// part of valid UTF-8 reads as one character of a private range, U+F780 to U+F7FF for the
// bytes 0x80 to 0xFF, and turns back into that byte. So every name keeps its exact bytes:
// "caf\xE9.mid" (Latin-1) reads as "caf\uF7E9.mid" and opens, renames and deletes as itself.
// A name that really holds a character of that range keeps it too: its three UTF-8 bytes read
// as three private characters.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace convert {

QString nameFromBytes(QByteArrayView bytes);
QByteArray nameToBytes(const QString& name);
// The name as shown: each byte that was not valid UTF-8 as the replacement mark U+FFFD.
QString shownName(const QString& name);
// The name back from text that showed it as shownName(name) and may have been edited since:
// where the text begins or ends as shown, it has the name's own characters there again.
QString nameFromShown(const QString& text, const QString& name);

} // namespace convert
