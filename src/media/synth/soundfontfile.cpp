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
// slices of this size, read by `readers` threads at once. More readers load faster still, but
// hold up the window, which is being made meanwhile; once a song waits for the font there is
// nothing else to do, and `hurriedReaders` read on.
constexpr qint64 sliceBytes = 8LL * 1024 * 1024;
constexpr std::size_t readers = 2;
constexpr std::size_t hurriedReaders = 4;

std::atomic<bool> hurried{false};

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
    const int fd = file.handle();
    const qint64 slices = (count + sliceBytes - 1) / sliceBytes;
    std::atomic<qint64> next{0};
    std::atomic<bool> ok{true};
    auto readSlice = [&](qint64 i) {
        const qint64 at = i * sliceBytes;
        if (!readAt(fd, to + at, start + at, std::min(sliceBytes, count - at)))
            ok = false;
    };
    auto reader = [&] {
        for (qint64 i; (i = next.fetch_add(1)) < slices;)
            readSlice(i);
    };
    // This thread is one of the readers; it adds the others, and more once hurried.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> others;
    auto addReaders = [&](std::size_t wanted) {
        while (others.size() + 1 < std::min({wanted, cores, std::size_t(slices)}))
            others.emplace_back(reader);
    };
    addReaders(readers);
    for (qint64 i; (i = next.fetch_add(1)) < slices;) {
        if (hurried.load(std::memory_order_relaxed))
            addReaders(hurriedReaders);
        readSlice(i);
    }
    for (std::thread& t : others)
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

void hurrySoundFontLoads() {
    hurried.store(true, std::memory_order_relaxed);
}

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
