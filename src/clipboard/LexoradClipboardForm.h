#pragma once

#include "clipboard/QKClipboardHearing.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QKPrompts;
class QKSpeech;
class QMimeData;

// The hidden window that follows the system clipboard for the whole run. While the Read Clipboard mark is on,
// every plain text copied by any program, this one included, is spoken at once; where the platform tells the
// program of copies only while it has the focus, as Wayland does, the learner is told so and the clipboard
// told again at the focus's return is not spoken again.
class TFormClipboard final : public QWidget {
    Q_OBJECT

public:
    explicit TFormClipboard(QKPrompts& prompts, QWidget* parent = nullptr);

    // Not owned; it must outlive this window or be taken back with nullptr. None: the run has no speech.
    void SetSpeech(QKSpeech* speech);

    // The main menu's Read Clipboard mark; off at every start.
    void SetReadClipboard(bool on);
    bool ReadClipboard() const { return m_readClipboard; }

    // The last clipboard text handed to the speech object.
    const QString& ClipboardText() const { return m_clipboardText; }

private:
    // Whether the clipboard holds data that is a copy this program has made since the last look.
    bool NewOwnCopy(const QMimeData* data);
    void ClipboardDataChanged();

    QKPrompts& m_prompts;
    QKSpeech* m_speech = nullptr;
    bool m_readClipboard = false;
    QString m_clipboardText;
    QKClipboardHearing m_hearing;
    // The copy of this program's own that the clipboard held at the last look; none when another's.
    QPointer<const QMimeData> m_ownCopy;
};
