#include "soundfontfile.h"

#include "platform/fs/fs.h"

#include <fluidsynth.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

namespace media {

namespace {

// Reads shorter than two of these go through the file's buffer; longer ones are split into
// slices of at least this size, read on at most `maxReaders` threads at once. More readers
// load faster still, but hold up the window, which is being made meanwhile.
constexpr qint64 sliceBytes = 8LL * 1024 * 1024;
constexpr qint64 maxReaders = 2;

fs::InputFile& fileOf(void* handle) {
    return *static_cast<fs::InputFile*>(handle);
}

bool readAt(int fd, char* to, qint64 offset, qint64 count) {
    while (count > 0) {
        const ssize_t n = ::pread(fd, to, static_cast<size_t>(count), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        to += n;
        offset += n;
        count -= n;
    }
    return true;
}

bool readInSlices(QFile& file, char* to, qint64 count) {
    const qint64 start = file.pos();
    const qint64 cores = std::max(1u, std::thread::hardware_concurrency());
    const qint64 readers = std::clamp(count / sliceBytes, qint64{1}, std::min(cores, maxReaders));
    const qint64 slice = (count + readers - 1) / readers;
    const int fd = file.handle();
    std::atomic<bool> ok{true};
    std::vector<std::thread> threads;
    for (qint64 at = slice; at < count; at += slice) {
        threads.emplace_back([&ok, fd, to, start, at, n = std::min(slice, count - at)] {
            if (!readAt(fd, to + at, start + at, n))
                ok = false;
        });
    }
    if (!readAt(fd, to, start, std::min(slice, count)))
        ok = false;
    for (std::thread& t : threads)
        t.join();
    return ok && file.seek(start + count);
}

void* openFont(const char* path) {
    auto* file = new fs::InputFile;
    if (!file->open(QFile::decodeName(path)).ok) {
        delete file;
        return nullptr;
    }
    return file;
}

int readFont(void* buffer, fluid_long_long_t count, void* handle) {
    QFile& file = fileOf(handle).file();
    auto* to = static_cast<char*>(buffer);
    const bool ok =
        count < 2 * sliceBytes ? file.read(to, count) == count : readInSlices(file, to, count);
    return ok ? FLUID_OK : FLUID_FAILED;
}

int seekFont(void* handle, fluid_long_long_t offset, int origin) {
    QFile& file = fileOf(handle).file();
    qint64 to = offset;
    if (origin == SEEK_CUR)
        to += file.pos();
    else if (origin == SEEK_END)
        to += file.size();
    else if (origin != SEEK_SET)
        return FLUID_FAILED;
    return to >= 0 && file.seek(to) ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t tellFont(void* handle) {
    return fileOf(handle).file().pos();
}

int closeFont(void* handle) {
    delete &fileOf(handle);
    return FLUID_OK;
}

} // namespace

bool addSoundFontLoader(fluid_synth_t* synth, fluid_settings_t* settings) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader == nullptr)
        return false;
    if (fluid_sfloader_set_callbacks(loader, openFont, readFont, seekFont, tellFont, closeFont) !=
        FLUID_OK) {
        delete_fluid_sfloader(loader);
        return false;
    }
    fluid_synth_add_sfloader(synth, loader);
    return true;
}

} // namespace media
