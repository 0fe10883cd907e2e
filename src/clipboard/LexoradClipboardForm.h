#pragma once

#include <QString>
#include <QWidget>

class QKSpeech;
class QMimeData;

// The hidden window that follows the system clipboard for the whole run. While the Read Clipboard mark is on,
// every plain text copied by any program, this one included, is spoken at once.
class TFormClipboard final : public QWidget {
    Q_OBJECT

public:
    explicit TFormClipboard(QWidget* parent = nullptr);

    // Not owned; it must outlive this window or be taken back with nullptr. None: the run has no speech.
    void SetSpeech(QKSpeech* speech);

    // The main menu's Read Clipboard mark; off at every start.
    void SetReadClipboard(bool on);
    bool ReadClipboard() const { return m_readClipboard; }

    // The last clipboard text handed to the speech object.
    const QString& ClipboardText() const { return m_clipboardText; }

private:
    // Plain text that is worth speaking: not empty, and not the paths of copied files.
    static bool HoldsPlainText(const QMimeData* data);
    void ClipboardDataChanged();

    QKSpeech* m_speech = nullptr;
    bool m_readClipboard = false;
    QString m_clipboardText;
};
