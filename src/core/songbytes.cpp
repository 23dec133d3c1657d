#include "songbytes.h"

#include "platform/fs/fs.h"

namespace cantivo {

SongBytes::SongBytes(const QString& path) : path_(path) {
    fs::InputFile input;
    if (!input.open(path).ok)
        return;
    ok_ = true;
    size_ = input.file().size();
}

std::string_view SongBytes::from(std::size_t offset) {
    const auto at = static_cast<qint64>(offset);
    if (at != windowAt_) {
        window_.clear();
        windowAt_ = at;
        fs::InputFile input;
        // A file that went away or cannot be read any more ends the bytes here.
        if (ok_ && input.open(path_).ok && input.file().seek(at))
            window_ = input.file().read(static_cast<qint64>(songtext::windowBytes));
    }
    return {window_.constData(), static_cast<std::size_t>(window_.size())};
}

} // namespace cantivo
