#pragma once
// What travels between two copies: a record is a 32-bit big-endian length followed by that
// many bytes, the command line's bytes as given (names that are not UTF-8 keep their bytes);
// an empty record only asks the running copy to come to the front. A record holds no NUL
// byte. The running copy answers each record that it takes with one byte.

#include <QByteArray>
#include <QtEndian>

namespace platform::linkrecord {

constexpr quint32 MaxBytes = 64 * 1024;
constexpr int HeaderBytes = 4;
constexpr char Acknowledgement = '\x06';

inline QByteArray framed(const QByteArray& record) {
    char header[HeaderBytes];
    qToBigEndian<quint32>(static_cast<quint32>(record.size()), header);
    return QByteArray(header, HeaderBytes) + record;
}

inline quint32 lengthOf(const char* header) {
    return qFromBigEndian<quint32>(header);
}

} // namespace platform::linkrecord
