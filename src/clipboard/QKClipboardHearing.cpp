#include "clipboard/QKClipboardHearing.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>

QKClipboardHearing::QKClipboardHearing(bool focusOnly) : m_focusOnly(focusOnly) {}

bool QKClipboardHearing::FocusOnlyPlatform(const QString& platformName) {
    // The Wayland plugins are "wayland" and its variants for particular graphics ("wayland-egl").
    return platformName.startsWith(QLatin1String("wayland"));
}

bool QKClipboardHearing::SwitchedOn(const QMimeData* data) {
    m_lastText = PlainText(data);
    if (!m_focusOnly || m_toldFocusOnly)
        return false;
    m_toldFocusOnly = true;
    return true;
}

QString QKClipboardHearing::FocusOnlyNote() {
    return tr(
        "On this desktop, Read Clipboard hears only what is copied while QK Lexorad is the active window.");
}

bool QKClipboardHearing::Heard(const QMimeData* data, bool newOwnCopy) {
    // A clipboard that holds nothing at all is no copy: Qt on Wayland tells of one when it loses sight of
    // the clipboard (the seat's keyboard gone), and what it tells next is the copy known before.
    if (data == nullptr || data->formats().isEmpty())
        return false;
    const QString text = PlainText(data);
    const bool toldAgain = m_focusOnly && !newOwnCopy && text == m_lastText;
    m_lastText = text;
    return !text.isEmpty() && !toldAgain;
}

QString QKClipboardHearing::PlainText(const QMimeData* data) {
    if (data == nullptr || !data->hasText())
        return QString();
    const QList<QUrl> urls = data->urls();
    const bool filesOnly = !urls.isEmpty() && std::all_of(urls.begin(), urls.end(),
                                                          [](const QUrl& url) { return url.isLocalFile(); });
    return filesOnly ? QString() : data->text();
}
