#include "store/QKSetLock.h"

#include "store/QKFileNames.h"

#include <QCoreApplication>
#include <QFile>

QKSetLock::~QKSetLock() {
    Unlock();
}

std::string QKSetLock::LockFileName(const std::string& recordFile) {
    return QKDerivedFileName(recordFile, ".lock");
}

QKSetLock::Result QKSetLock::Lock(const std::string& recordFile, std::chrono::milliseconds wait) {
    if (Holds(recordFile))
        return Result::Locked;
    // The set held so far stays held until the new one is, so a busy set leaves the learner where they were.
    auto lock =
        std::make_unique<QLockFile>(QFile::decodeName(QByteArray::fromStdString(LockFileName(recordFile))));
    // The program holds its set for hours: only a holder that is gone makes a lock stale, never its age.
    lock->setStaleLockTime(std::chrono::milliseconds(0));
    if (lock->tryLock(wait)) {
        Unlock();
        m_lock = std::move(lock);
        m_recordFile = recordFile;
        return Result::Locked;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return Result::Unavailable;
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock->getLockInfo(&pid, &host, &application))
        m_holder = QCoreApplication::translate("QKSetLock", "process %1 (%2) on %3")
                       .arg(pid)
                       .arg(application.isEmpty() ? QStringLiteral("?") : application,
                            host.isEmpty() ? QStringLiteral("?") : host);
    else
        m_holder = QCoreApplication::translate("QKSetLock", "another program");
    return Result::Busy;
}

void QKSetLock::Unlock() {
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    m_recordFile.clear();
}
