#include "sync/QKSetLock.h"

#include "store/QKFileIO.h"
#include "sync/QKComputer.h"

#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kPoll = std::chrono::milliseconds(100);

// The lock that was taken is on the file at the path: a holder that let go removed its file, and a lock
// on the removed file would guard nothing.
bool lockedFileIsThere(int fd, const std::string& path) {
    struct stat held {};
    struct stat there {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

std::string holderText() {
    return std::to_string(::getpid()) + "\n" + QCoreApplication::applicationName().toStdString() + "\n" +
           QKComputer::HostName() + "\n";
}

QString describeHolder(const std::string& path) {
    const QKFileBytes file = QKReadFile(path, 4096);
    const QStringList lines = QString::fromUtf8(file.bytes).split(u'\n');
    if (file.status != QKReadStatus::Ok || lines.size() < 3 || lines[0].isEmpty())
        return QCoreApplication::translate("QKSetLock", "another program");
    return QCoreApplication::translate("QKSetLock", "process %1 (%2) on %3")
        .arg(lines[0], lines[1].isEmpty() ? QStringLiteral("?") : lines[1],
             lines[2].isEmpty() ? QStringLiteral("?") : lines[2]);
}

} // namespace

QKSetLock::~QKSetLock() {
    Unlock();
}

std::string QKSetLock::LockFileName(const std::string& recordFile) {
    return QKComputer::OwnFile(recordFile, "lock");
}

QKSetLock::Result QKSetLock::Lock(const std::string& recordFile, std::chrono::milliseconds wait) {
    if (Holds(recordFile))
        return Result::Locked;
    const std::string path = LockFileName(recordFile);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return Result::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (!lockedFileIsThere(fd, path)) {
                ::close(fd);
                continue;
            }
            // The set held so far stays held until the new one is, so a busy set leaves the learner where
            // they were.
            Unlock();
            const std::string holder = holderText();
            if (::ftruncate(fd, 0) == 0)
                QKWriteAll(fd, holder);
            m_fd = fd;
            m_path = path;
            m_recordFile = recordFile;
            return Result::Locked;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK)
            return Result::Unavailable;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kPoll);
    }
    m_holder = describeHolder(path);
    return Result::Busy;
}

void QKSetLock::Unlock() {
    if (m_fd < 0)
        return;
    // Removed while still held, so that the next holder never locks a file that is about to go.
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_recordFile.clear();
}
