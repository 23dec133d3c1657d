/*
 * Reads and plans a song on a worker thread while the caller waits, first blocking for a frame and
 * then, if needed, in an event loop without user input. The plan doubles as the sign of success.
 */
#include "songreading.h"

#include "smf/hugepages.h"
#include "smf/smfreader.h"

#include <QEventLoop>
#include <QFile>

#include <chrono>
#include <future>
#include <new>
#include <string>
#include <thread>

namespace media {

namespace {
// One frame of a window redrawn sixty times a second.
constexpr std::chrono::milliseconds frame{16};
} // namespace

std::optional<ReadSong> readSong(QFile& file, std::size_t size, QString& error) {
    auto song = std::make_shared<midifile::Song>();
    std::optional<ChasePlan> plan;
    std::string why;
    QEventLoop loop;
    std::promise<void> finished;
    std::future<void> read = finished.get_future();
    // Only the worker touches the file until it has finished.
    std::thread worker([&] {
        try {
            std::vector<std::uint8_t> bytes = midifile::songBuffer(size);
            const qint64 got =
                file.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(size));
            // A failed read gives -1 and leaves an empty buffer for the parser to judge.
            bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            if (midifile::read(std::move(bytes), *song, &why))
                plan.emplace(*song);
        } catch (const std::bad_alloc&) {
            why = "not enough memory for the song";
        }
        finished.set_value();
        // Queued, so a quit sent just before exec() starts is still delivered inside it.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    if (read.wait_for(frame) != std::future_status::ready)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The worker uses these locals up to its last call, so it must be gone before they are read or
    // destroyed.
    worker.join();
    if (!plan) {
        error = QString::fromStdString(why);
        return std::nullopt;
    }
    return ReadSong{std::move(song), std::move(*plan)};
}

} // namespace media
