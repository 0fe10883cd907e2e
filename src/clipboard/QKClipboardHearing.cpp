#include "clipboard/QKClipboardHearing.h"

QKClipboardHearing::QKClipboardHearing(bool focusOnly) : m_focusOnly(focusOnly) {}

bool QKClipboardHearing::FocusOnlyPlatform(const QString& platformName) {
    // The Wayland plugins are "wayland" and its variants for particular graphics ("wayland-egl").
    return platformName.startsWith(QLatin1String("wayland"));
}

bool QKClipboardHearing::SwitchedOn(const QString& clipboardText) {
    m_lastText = clipboardText;
    if (!m_focusOnly || m_toldFocusOnly)
        return false;
    m_toldFocusOnly = true;
    return true;
}

QString QKClipboardHearing::FocusOnlyNote() {
    return tr(
        "On this desktop, Read Clipboard hears only what is copied while QK Lexorad is the active window.");
}

bool QKClipboardHearing::Heard(const QString& text, bool newOwnCopy) {
    const bool toldAgain = m_focusOnly && !newOwnCopy && text == m_lastText;
    m_lastText = text;
    return !text.isEmpty() && !toldAgain;
}
