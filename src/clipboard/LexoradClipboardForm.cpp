#include "clipboard/LexoradClipboardForm.h"

#include "speech/QKSpeech.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

TFormClipboard::TFormClipboard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormClipboard"));
    setWindowTitle(QStringLiteral("FormClipboard"));
    resize(112, 27);
    setEnabled(false);
    // Only the clipboard proper: the X11 selection changes with every highlight and is no copy.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TFormClipboard::ClipboardDataChanged);
}

void TFormClipboard::SetSpeech(QKSpeech* speech) {
    m_speech = speech;
}

void TFormClipboard::SetReadClipboard(bool on) {
    m_readClipboard = on;
}

bool TFormClipboard::HoldsPlainText(const QMimeData* data) {
    if (data == nullptr || !data->hasText() || data->text().isEmpty())
        return false;
    // File managers offer the paths of copied files as text as well; a copy of files is not text to read.
    const QList<QUrl> urls = data->urls();
    const bool filesOnly = !urls.isEmpty() && std::all_of(urls.begin(), urls.end(),
                                                          [](const QUrl& url) { return url.isLocalFile(); });
    return !filesOnly;
}

void TFormClipboard::ClipboardDataChanged() {
    if (!m_readClipboard || m_speech == nullptr)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!HoldsPlainText(data))
        return;
    m_speech->StopSpeaking();
    m_clipboardText = data->text();
    m_speech->SpeakText(m_clipboardText);
}
