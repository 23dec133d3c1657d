#include "songreading.h"

#include "smf/smfreader.h"

#include <QEventLoop>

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

std::optional<ReadSong> readSong(std::vector<std::uint8_t> bytes, QString& error) {
    auto song = std::make_shared<midifile::Song>();
    std::optional<ChasePlan> plan;
    std::string why;
    QEventLoop loop;
    std::promise<void> finished;
    std::future<void> read = finished.get_future();
    std::thread worker([&] {
        try {
            if (midifile::read(std::move(bytes), *song, &why))
                plan.emplace(*song);
        } catch (const std::bad_alloc&) {
            why = "not enough memory for the song";
        }
        finished.set_value();
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    if (read.wait_for(frame) != std::future_status::ready)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (!plan) {
        error = QString::fromStdString(why);
        return std::nullopt;
    }
    return ReadSong{std::move(song), std::move(*plan)};
}

} // namespace media
