#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

// Watches the folder of the open set for what a synchroniser or another program does there: a set file
// replaced, a conflict copy put beside it. A burst of changes (a synchroniser writes several files) is
// answered once, a moment after it ends; a slow look now and then covers file systems that tell nothing.
class QKSetFolderWatch final : public QObject {
    Q_OBJECT

public:
    explicit QKSetFolderWatch(QObject* parent = nullptr);
    // The record file of the set to watch; empty: none.
    void Watch(const QString& recordFile);

signals:
    // Something in the folder changed, or it is time for a look; the window decides whether to merge.
    void Look();

private:
    QFileSystemWatcher* m_watcher;
    QTimer* m_settle;
    QTimer* m_poll;
};
