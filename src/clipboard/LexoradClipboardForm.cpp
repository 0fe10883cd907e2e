#include "clipboard/LexoradClipboardForm.h"

#include "speech/QKSpeech.h"
#include "widgets/QKPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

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
    if (!on)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    NewOwnCopy(data);
    if (m_hearing.SwitchedOn(data))
        m_prompts.Message(QApplication::activeWindow(), QKClipboardHearing::FocusOnlyNote());
}

bool TFormClipboard::NewOwnCopy(const QMimeData* data) {
    // A copy of this program's own stays the same object for as long as the clipboard holds it, however
    // often it is told; a new copy is a new object.
    const bool own = QGuiApplication::clipboard()->ownsClipboard();
    const bool newOwnCopy = own && data != m_ownCopy;
    m_ownCopy = own ? data : nullptr;
    return newOwnCopy;
}

void TFormClipboard::ClipboardDataChanged() {
    if (!m_readClipboard || m_speech == nullptr)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!m_hearing.Heard(data, NewOwnCopy(data)))
        return;
    m_speech->StopSpeaking();
    m_clipboardText = QKClipboardHearing::PlainText(data);
    m_speech->SpeakText(m_clipboardText);
}
