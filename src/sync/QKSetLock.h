#pragma once

#include <QString>
#include <chrono>
#include <string>

// Keeps a second program on this computer from writing a file set behind the back of the one that has it
// open. The lock is a file of this computer's beside the set ("NAME.<computer>.lock"), so that a lock that
// a synchroniser brings from another computer never stops this one: another computer's work reaches this
// one through the merge. It is held with the file system's own lock, which the system lets go when its
// holder dies, whatever process ids mean in the holder's sandbox; the file names the holder for the
// message that a busy set shows.
class QKSetLock final {
public:
    enum class Result {
        Locked,     // this program holds the set
        Busy,       // another program holds it; Holder() says which
        Unavailable // no lock can be made there (a read-only folder, a full disk); the set is not shared
    };

    QKSetLock() = default;
    QKSetLock(const QKSetLock&) = delete;
    QKSetLock& operator=(const QKSetLock&) = delete;
    ~QKSetLock();

    // Holds the set named by its record file, waiting up to wait for another holder to let go. A lock on
    // another set is given up once this one is held.
    Result Lock(const std::string& recordFile, std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    void Unlock();
    bool Holds(const std::string& recordFile) const { return m_fd >= 0 && m_recordFile == recordFile; }

    // "process 1234 (QKLexorad) on host", as the lock file of a busy set names its holder.
    const QString& Holder() const { return m_holder; }

    static std::string LockFileName(const std::string& recordFile);

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_recordFile;
    QString m_holder;
};
