#include "clipboard/LexoradClipboardForm.h"

#include "speech/QKSpeech.h"
#include "widgets/QKPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

TFormClipboard::TFormClipboard(QKPrompts& prompts, QWidget* parent)
    : QWidget(parent), m_prompts(prompts),
      m_hearing(QKClipboardHearing::FocusOnlyPlatform(QGuiApplication::platformName())) {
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
    if (on && m_hearing.SwitchedOn(LookAtClipboard().text))
        m_prompts.Message(QApplication::activeWindow(), QKClipboardHearing::FocusOnlyNote());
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

TFormClipboard::Look TFormClipboard::LookAtClipboard() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    // A copy of this program's own stays the same object for as long as the clipboard holds it, however
    // often it is told; a new copy is a new object.
    const bool own = clipboard->ownsClipboard();
    const bool newOwnCopy = own && data != m_ownCopy;
    m_ownCopy = own ? data : nullptr;
    return {HoldsPlainText(data) ? data->text() : QString(), newOwnCopy};
}

void TFormClipboard::ClipboardDataChanged() {
    if (!m_readClipboard || m_speech == nullptr)
        return;
    const Look look = LookAtClipboard();
    if (!m_hearing.Heard(look.text, look.newOwnCopy))
        return;
    m_speech->StopSpeaking();
    m_clipboardText = look.text;
    m_speech->SpeakText(m_clipboardText);
}
