#include "store/QKInputText.h"

#include "store/QKCodePage.h"
#include "store/QKConvertError.h"
#include "store/QKDateTime.h"

#include <limits>

QStringList QKTextLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start).toString());
    return lines;
}

std::vector<std::string> QKCodePageLines(const QStringList& lines) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        out.push_back(QKCodePage::FromUnicode(line));
    return out;
}

namespace {

// The 1-based line of a text on which the character at position stands.
int lineAt(QStringView text, qsizetype position) {
    const QStringView before = text.left(position);
    // A line end just before the position has begun the line it stands on, which QKTextLines does not count.
    const bool onNewLine = before.isEmpty() || before.back() == u'\n' || before.back() == u'\r';
    const qsizetype line = QKTextLines(before).size() + (onNewLine ? 1 : 0);
    return static_cast<int>(std::min<qsizetype>(line, std::numeric_limits<int>::max()));
}

} // namespace

QKTextFile QKDecodeTextFile(std::string_view bytes, const std::string& encoding) {
    const auto startsWith = [bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    std::string named = encoding.empty() ? QKCodePage::Name() : encoding;
    if (startsWith("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        named = "UTF-8";
    } else if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        named = bytes[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
        bytes.remove_prefix(2);
    }
    const std::optional<QKDecoded> decoded = QKDecode(bytes, named);
    if (!decoded)
        return {{}, 1, named};
    const qsizetype zero = decoded->text.indexOf(QChar(u'\0'));
    const QStringView text = zero < 0 ? QStringView(decoded->text) : QStringView(decoded->text).left(zero);
    QKTextFile file{QKTextLines(text), 0, named};
    if (decoded->firstBad >= 0 && decoded->firstBad < text.size())
        file.firstBadLine = lineAt(text, decoded->firstBad);
    return file;
}

QStringList QKFileEncodings() {
    return {QStringLiteral("GBK"),          QStringLiteral("GB18030"),    QStringLiteral("Big5"),
            QStringLiteral("Windows-1252"), QStringLiteral("ISO-8859-1"), QStringLiteral("Windows-1250"),
            QStringLiteral("Windows-1251"), QStringLiteral("Shift_JIS"),  QStringLiteral("EUC-KR"),
            QStringLiteral("UTF-8"),        QStringLiteral("UTF-16LE"),   QStringLiteral("UTF-16BE")};
}

QString QKLegacyEncoding(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? QStringLiteral("GBK") : QStringLiteral("Windows-1252");
}

std::vector<double> QKReadStageLines(const QStringList& lines, const QLocale& locale) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The editor writes the fixed pattern, so it is tried first: a locale whose own order of year,
        // month and day happens to accept the same digits must not read them in that other order.
        std::optional<double> value = QKParseFixed(lines[i]);
        if (!value)
            value = QKParseRegional(lines[i], locale);
        if (!value) {
            QKConvertError error = QKConvertError::InvalidDateTime(lines[i]);
            error.line = static_cast<int>(std::min<qsizetype>(i + 1, std::numeric_limits<int>::max()));
            throw error;
        }
        values.push_back(*value);
    }
    return values;
}

QString QKStageLine(double value) {
    return QString::fromStdString(QKFormatFixed(value));
}
