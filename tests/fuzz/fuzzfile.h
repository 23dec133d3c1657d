#pragma once
// The readers under fuzzing read files: each input is written to a file of a private folder
// (in memory where the system offers /dev/shm), which also serves as the configuration folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace fuzzfile {

// The private folder, made on first use; XDG_CONFIG_HOME points at it.
inline const QString& folder() {
    static const QString path = [] {
        const QString base = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
        const QString dir = base + "/cantivo-fuzz-" + QString::number(::getpid());
        QDir().mkpath(dir + "/cantivo");
        qputenv("XDG_CONFIG_HOME", dir.toUtf8());
        return dir;
    }();
    return path;
}

// Replaces the file at path with the input's bytes.
inline void write(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

} // namespace fuzzfile
