/*
 * Turns text into lines, and stage lines into numbers and back. Memo text and decoded files go
 * through the same splitter, so both follow one rule for line ends.
 */
#include "QKInputText.h"

#include "QKCodePage.h"
#include "QKConvertError.h"
#include "QKDateTime.h"

#include <QStringDecoder>
#include <limits>

// For "a\r\n\rb" the first CR takes the LF with it and the second ends an empty line, giving "a",
// "" and "b".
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

std::vector<std::string> QKCodePageLines(const QString& text) {
    std::vector<std::string> lines;
    for (const QString& line : QKTextLines(text))
        lines.push_back(QKCodePage::FromUnicode(line));
    return lines;
}

QStringList QKDecodeTextFile(std::string_view bytes) {
    const auto startsWith = [bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    QString text;
    if (startsWith("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        // The first byte picks the byte order, so it is read before the mark is removed.
        QStringDecoder decoder(bytes[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        bytes.remove_prefix(2);
        text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    } else {
        // Cutting at a zero byte works only here: in UTF-16 a plain "A" already contains one, so
        // marked texts are cut after decoding.
        text = QKCodePage::ToUnicode(bytes.substr(0, bytes.find('\0')));
    }
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return QKTextLines(zero < 0 ? QStringView(text) : QStringView(text).left(zero));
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
            QKConvertError error = QKConvertError::InvalidDateTime(lines[i].toStdString());
            // The index counts from 0 and the reported line from 1, held to the largest int.
            error.line = static_cast<int>(std::min<qsizetype>(i + 1, std::numeric_limits<int>::max()));
            throw error;
        }
        values.push_back(*value);
    }
    return values;
}

// Writes the pattern QKReadStageLines tries first, so a shown line does not depend on the locale
// to be read back.
QString QKStageLine(double value) {
    return QString::fromStdString(QKFormatFixed(value));
}
