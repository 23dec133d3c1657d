#include "songbytes.h"

#include "platform/fs/fs.h"

namespace cantivo {

SongBytes readsongbytes(const QString& path, qint64 limit) {
    SongBytes song;
    fs::InputFile input;
    if (!input.open(path).ok)
        return song;
    song.size = input.file().size();
    song.bytes = input.file().read(std::min(song.size, limit));
    song.ok = song.bytes.size() == std::min(song.size, limit);
    return song;
}

} // namespace cantivo
