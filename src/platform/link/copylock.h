#pragma once
// The lock that decides which copy of the program runs: an exclusive flock on a lock file,
// held for the whole run. The holder writes into the file where it can be reached, for the
// copies that find the lock taken. The file is removed when the lock is given up.

#include <QString>

namespace platform {

class CopyLock {
public:
    enum class Outcome { Taken, HeldByAnother, Unavailable };

    CopyLock() = default;
    ~CopyLock() { release(); }
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

    // Tries once, without waiting. A lock taken holds nothing written yet.
    Outcome tryTake(const QString& path);
    bool held() const { return fd_ >= 0; }
    // Writes text (one line) into the lock file that this lock holds.
    bool write(const QByteArray& text);
    // The line that the holder of the lock file at path wrote, or empty when it wrote none
    // yet (or there is no such file).
    static QByteArray written(const QString& path);
    // Removes the lock file and gives the lock up.
    void release();

private:
    int fd_ = -1;
    QString path_;
};

} // namespace platform
