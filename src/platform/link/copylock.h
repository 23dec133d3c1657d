#pragma once
// The lock that decides which copy of the program runs: an exclusive flock on a lock file,
// held for the whole run. The file is removed when the lock is given up.

#include <QString>

namespace platform {

class CopyLock {
public:
    enum class Outcome { Taken, HeldByAnother, Unavailable };

    CopyLock() = default;
    ~CopyLock() { release(); }
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

    // Tries once, without waiting.
    Outcome tryTake(const QString& path);
    bool held() const { return fd_ >= 0; }
    // Removes the lock file and gives the lock up.
    void release();

private:
    int fd_ = -1;
    QString path_;
};

} // namespace platform
