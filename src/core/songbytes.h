#pragma once
// A song file for the song-text scans: measured when it is opened, then read a window at a
// time. Each read opens the file and closes it again at once, so that no scan holds it open
// while it yields.

#include "core/songtext/textsearch.h"

#include <QByteArray>
#include <QString>

namespace cantivo {

class SongBytes final : public songtext::ByteWindows {
public:
    explicit SongBytes(const QString& path);

    // Whether the file could be opened and measured.
    bool ok() const { return ok_; }
    // The file's length when it was opened.
    qint64 size() const { return size_; }
    std::string_view from(std::size_t offset) override;

private:
    QString path_;
    bool ok_ = false;
    qint64 size_ = 0;
    QByteArray window_;
    // Where window_ begins; none read yet while negative.
    qint64 windowAt_ = -1;
};

} // namespace cantivo
