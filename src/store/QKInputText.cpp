#include "store/QKInputText.h"

#include "store/QKCodePage.h"
#include "store/QKConvertError.h"
#include "store/QKDateTime.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The encoding the bytes are read in: the one their byte-order mark tells, which is taken off, or else the
// one named, or else the code page.
std::string takeEncoding(std::string_view& bytes, const std::string& encoding) {
    const auto startsWith = [bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (startsWith("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        return "UTF-8";
    }
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        bytes.remove_prefix(2);
        return little ? "UTF-16LE" : "UTF-16BE";
    }
    return encoding.empty() ? QKCodePage::Name() : encoding;
}

// Calls line with the start and length of each line of the text, without its line end.
template <typename View, typename Char, typename Line>
void forEachLine(View text, Char lineFeed, Char carriageReturn, Line line) {
    std::size_t start = 0;
    const auto size = static_cast<std::size_t>(text.size());
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != lineFeed && text[i] != carriageReturn)
            continue;
        line(start, i - start);
        if (text[i] == carriageReturn && i + 1 < size && text[i + 1] == lineFeed)
            ++i;
        start = i + 1;
    }
    if (start < size)
        line(start, size - start);
}

std::vector<std::string_view> byteLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    // Room for the lines of a text whose lines end in LF, made once: a large file's lines are many.
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    forEachLine(bytes, '\n', '\r',
                [&](std::size_t start, std::size_t length) { lines.push_back(bytes.substr(start, length)); });
    return lines;
}

// The 1-based line of a text on which the character at position stands.
int lineAt(QStringView text, qsizetype position) {
    const QStringView before = text.left(position);
    // A line end just before the position has begun the line it stands on, which QKTextLines does not count.
    const bool onNewLine = before.isEmpty() || before.back() == u'\n' || before.back() == u'\r';
    const qsizetype line = QKTextLines(before).size() + (onNewLine ? 1 : 0);
    return static_cast<int>(std::min<qsizetype>(line, std::numeric_limits<int>::max()));
}

} // namespace

QStringList QKTextLines(QStringView text) {
    QStringList lines;
    forEachLine(text, QChar(u'\n'), QChar(u'\r'), [&](std::size_t start, std::size_t length) {
        lines.append(text.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(length)).toString());
    });
    return lines;
}

// The text is converted whole, and only then cut into lines: line ends are the same bytes in every code page
// in use here.
std::vector<std::string> QKCodePageLines(QStringView text) {
    const std::string bytes = QKCodePage::FromUnicode(text);
    const std::vector<std::string_view> lines = byteLines(bytes);
    return {lines.begin(), lines.end()};
}

QKCodePageFile QKReadCodePageFile(std::string_view bytes, const std::string& encoding) {
    std::string_view text = bytes;
    const std::string named = takeEncoding(text, encoding);
    // As in QKDecodeTextFile, a zero character ends the text.
    if (QKCodePage::IsTextAsItIs(text, named))
        return {byteLines(text.substr(0, text.find('\0'))), 0, named, nullptr};
    const QKTextFile file = QKDecodeTextFile(bytes, encoding);
    auto converted = std::make_unique<const std::string>(QKCodePage::FromUnicode(file.text));
    std::vector<std::string_view> lines = byteLines(*converted);
    return {std::move(lines), file.firstBadLine, file.encoding, std::move(converted)};
}

QKTextFile QKDecodeTextFile(std::string_view bytes, const std::string& encoding) {
    const std::string named = takeEncoding(bytes, encoding);
    std::optional<QKDecoded> decoded = QKDecode(bytes, named);
    if (!decoded)
        return {{}, 1, named};
    QKTextFile file{std::move(decoded->text), 0, named};
    if (const qsizetype zero = file.text.indexOf(QChar(u'\0')); zero >= 0)
        file.text.truncate(zero);
    if (decoded->firstBad >= 0 && decoded->firstBad < file.text.size())
        file.firstBadLine = lineAt(file.text, decoded->firstBad);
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
