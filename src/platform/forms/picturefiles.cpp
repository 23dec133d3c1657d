/*
 * Decodes a list of pictures on one detached thread and hands each to the caller that asks for it,
 * both sides sharing one state under a mutex.
 */
#include "picturefiles.h"

#include <QHash>
#include <QImage>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace forms {

namespace {

struct ReadAhead {
    std::mutex mutex;
    std::condition_variable decoded;
    bool started = false;
    // Still to decode, in order.
    QStringList pending;
    // Decoded and not taken yet.
    QHash<QString, QImage> ready;
};

// Never destroyed: the worker may still run when the program ends.
ReadAhead& readAhead() {
    static auto* r = new ReadAhead;
    return *r;
}

} // namespace

void readPicturesAhead(const QStringList& paths) {
    ReadAhead& r = readAhead();
    {
        std::lock_guard lock(r.mutex);
        if (r.started)
            return;
        r.started = true;
        r.pending = paths;
    }
    std::thread([&r] {
        for (;;) {
            QString path;
            {
                std::lock_guard lock(r.mutex);
                if (r.pending.isEmpty())
                    return;
                // The path stays in pending while it decodes, so that loadPicture waits for it
                // rather than reading the file a second time.
                path = r.pending.first();
            }
            // Decoded outside the lock, and into a QImage because a QPixmap belongs to the GUI
            // thread.
            QImage image(path);
            {
                std::lock_guard lock(r.mutex);
                r.pending.removeFirst();
                r.ready.insert(path, std::move(image));
            }
            r.decoded.notify_all();
        }
    }).detach();
}

QPixmap loadPicture(const QString& path) {
    ReadAhead& r = readAhead();
    std::unique_lock lock(r.mutex);
    // A path that was not listed, or whose picture was already taken, passes at once and is read
    // below.
    r.decoded.wait(lock, [&] { return !r.pending.contains(path); });
    const auto found = r.ready.find(path);
    if (found == r.ready.end()) {
        lock.unlock();
        return QPixmap(path);
    }
    const QImage image = std::move(found.value());
    r.ready.erase(found);
    lock.unlock();
    return QPixmap::fromImage(image);
}

} // namespace forms
