/*
 * Turns folder notices and a one-minute poll into the single signal Look. Watch picks the folder;
 * each notice restarts a single-shot timer, so a burst yields one Look 1.5 seconds after its last
 * notice, while the poll emits Look directly.
 */
#include "shell/QKSetFolderWatch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

constexpr int kSettleMs = 1500;
constexpr int kPollMs = 60 * 1000;

} // namespace

QKSetFolderWatch::QKSetFolderWatch(QObject* parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this)), m_settle(new QTimer(this)),
      m_poll(new QTimer(this)) {
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    m_poll->setInterval(kPollMs);
    // Starting a running timer begins its interval again: notices at 0, 1000 and 2000 ms give one
    // Look at 3500 ms.
    const auto settle = [this] { m_settle->start(); };
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
    connect(m_settle, &QTimer::timeout, this, &QKSetFolderWatch::Look);
    connect(m_poll, &QTimer::timeout, this, &QKSetFolderWatch::Look);
}

void QKSetFolderWatch::Watch(const QString& recordFile) {
    if (const QStringList watched = m_watcher->files() + m_watcher->directories(); !watched.isEmpty())
        m_watcher->removePaths(watched);
    // Drops a countdown begun by the previous folder, which would otherwise emit Look for the new
    // set.
    m_settle->stop();
    if (recordFile.isEmpty()) {
        m_poll->stop();
        return;
    }
    // A file replaced by rename is another file: the folder tells of it, the old file's watch does not.
    m_watcher->addPath(QFileInfo(recordFile).absolutePath());
    m_poll->start();
}
