/*
 * Builds an error from a pattern and the offending text, which is cut and escaped once, when the
 * error is made. The constructor fills the English pattern for what(), while Message translates
 * the same pattern at the time it is called, so it follows the language then in use. The line
 * number is not part of what() and is added only by Message.
 */
#include "store/QKConvertError.h"

#include <QCoreApplication>

namespace {

constexpr qsizetype kQuotedCharacters = 80;

// Marked for translation but kept in English, as the key that tr looks up later. They are
// literals, so the pointer in m_pattern stays valid for every copy of the error.
const char* const kInvalidDateTime = QT_TRANSLATE_NOOP("QKConvertError", "'%1' is not a valid date and time");
const char* const kInvalidInteger = QT_TRANSLATE_NOOP("QKConvertError", "'%1' is not a valid integer value");

QString tr(const char* text) {
    return QCoreApplication::translate("QKConvertError", text);
}

// Characters that would move the cursor, change the terminal's state or turn the text around.
bool shownEscaped(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        // The embedding, override and isolate controls for text direction. They are listed by
        // range because their category also holds joiners that some scripts need, which stay as
        // they are.
        return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    }
}

QString escaped(char32_t c) {
    switch (c) {
    case U'\t':
        return QStringLiteral("\\t");
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    default: {
        const QString digits = QString::number(static_cast<uint>(c), 16).toUpper();
        return c < 0x80 ? QStringLiteral("\\x") + digits.rightJustified(2, u'0')
                        : QStringLiteral("\\u") + digits.rightJustified(4, u'0');
    }
    }
}

QString quoted(QStringView text) {
    QString shown;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++characters) {
        // Tested before a character is added, so a text of exactly 80 has no ellipsis. An escape
        // or a surrogate pair counts as one character, so the result can be longer than 80 code
        // units.
        if (characters == kQuotedCharacters) {
            shown += QChar(0x2026);
            break;
        }
        char32_t c = text[i].unicode();
        // A surrogate without its partner fails this test, keeps its own value and is then shown
        // escaped.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        shown += shownEscaped(c) ? escaped(c) : QString::fromUcs4(&c, 1);
    }
    return shown;
}

} // namespace

QKConvertError::QKConvertError(const char* pattern, const QString& quoted)
    : std::runtime_error(QString::fromLatin1(pattern).arg(quoted).toStdString()), m_pattern(pattern),
      m_quoted(quoted) {}

QKConvertError QKConvertError::InvalidDateTime(QStringView text) {
    return QKConvertError(kInvalidDateTime, quoted(text));
}

QKConvertError QKConvertError::InvalidInteger(QStringView text) {
    return QKConvertError(kInvalidInteger, quoted(text));
}

QString QKConvertError::Message(const QLocale& locale) const {
    const QString message = tr(m_pattern).arg(m_quoted);
    if (line <= 0)
        return message;
    // One call fills both places at once, so a "%1" or "%2" within the quoted text is not taken
    // for a place to fill.
    return tr("line %1: %2").arg(locale.toString(line), message);
}
