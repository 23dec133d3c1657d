#include "soundfontfile.h"

#include "platform/fs/fs.h"

#include <fluidsynth.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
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
std::atomic<std::int64_t> bytesRead{0};
// The stop of the load that runs on this thread, if it can be stopped.
thread_local const std::atomic<bool>* loadStop = nullptr;

bool stopped(const std::atomic<bool>* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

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
    const std::atomic<bool>* stop = loadStop;
    auto readSlice = [&](qint64 i) {
        const qint64 at = i * sliceBytes;
        if (!ok || stopped(stop) ||
            !readAt(fd, to + at, start + at, std::min(sliceBytes, count - at)))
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
    if (stopped(loadStop))
        return FLUID_FAILED;
    QFile& file = fileOf(handle).file();
    auto* to = static_cast<char*>(buffer);
    const bool ok =
        count < 2 * sliceBytes ? file.read(to, count) == count : readInSlices(file, to, count);
    if (!ok)
        return FLUID_FAILED;
    bytesRead.fetch_add(count, std::memory_order_relaxed);
    return FLUID_OK;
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

const char* emptyFontName(fluid_sfont_t*) {
    return "";
}

fluid_preset_t* noPreset(fluid_sfont_t*, int, int) {
    return nullptr;
}

void startNoPresets(fluid_sfont_t*) {}

fluid_preset_t* nextNoPreset(fluid_sfont_t*) {
    return nullptr;
}

// Runs when our loader could not load a font, before FluidSynth's own loader tries it. A
// stopped load ends here: FluidSynth takes the first font that a loader makes, and this one
// has nothing in it.
fluid_sfont_t* loadAfterOurs(fluid_sfloader_t*, const char* path) {
    if (stopped(loadStop))
        return new_fluid_sfont(emptyFontName, noPreset, startNoPresets, nextNoPreset,
                               delete_fluid_sfont);
    std::fprintf(stderr,
                 "cantivo: the program's own reader could not load the sound font %s; "
                 "FluidSynth's own loader tries it\n",
                 path);
    return nullptr;
}

} // namespace

SoundFontLoadStop::SoundFontLoadStop(const std::atomic<bool>& stop) {
    loadStop = &stop;
}

SoundFontLoadStop::~SoundFontLoadStop() {
    loadStop = nullptr;
}

bool soundFontLoadStopped() {
    return stopped(loadStop);
}

std::int64_t soundFontBytesRead() {
    return bytesRead.load(std::memory_order_relaxed);
}

void hurrySoundFontLoads() {
    hurried.store(true, std::memory_order_relaxed);
}

bool addSoundFontLoader(fluid_synth_t* synth, fluid_settings_t* settings) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader == nullptr)
        return false;
    fluid_sfloader_t* after = new_fluid_sfloader(loadAfterOurs, delete_fluid_sfloader);
    if (after == nullptr || fluid_sfloader_set_callbacks(loader, openFont, readFont, seekFont,
                                                         tellFont, closeFont) != FLUID_OK) {
        if (after)
            delete_fluid_sfloader(after);
        delete_fluid_sfloader(loader);
        return false;
    }
    // Each goes in front of the loaders before it: ours, then the one after it, then
    // FluidSynth's own.
    fluid_synth_add_sfloader(synth, after);
    fluid_synth_add_sfloader(synth, loader);
    return true;
}

} // namespace media
