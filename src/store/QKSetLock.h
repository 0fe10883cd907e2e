#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>
#include <memory>
#include <string>

// Keeps a second program from writing a file set behind the back of the one that has it open. The lock
// file beside the set names its holder (process id and host); one left by a program that has died on
// this machine is taken over.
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
    bool Holds(const std::string& recordFile) const { return m_lock && m_recordFile == recordFile; }

    // "process 1234 on host", as the lock file of a busy set names its holder.
    const QString& Holder() const { return m_holder; }

    static std::string LockFileName(const std::string& recordFile);

private:
    std::unique_ptr<QLockFile> m_lock;
    std::string m_recordFile;
    QString m_holder;
};
