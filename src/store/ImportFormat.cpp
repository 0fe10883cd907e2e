/*
 * Turns tab-separated lines into stored items and items back into such lines. A line is trimmed,
 * split into at most five fields, and its time and stage are converted; the parsed texts are
 * views, so the line must stay alive until the item is stored. ImportText does this for many lines
 * with one shared date parser and one batch, while ParseImportLine and ImportLine take a single
 * line. A time or stage that cannot be read throws, and ImportText notes the line on the error as
 * it passes.
 */
#include "store/ImportFormat.h"

#include "store/QKCodePage.h"
#include "store/QKConvertError.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <array>
#include <limits>

namespace {

bool isBlankOrControl(char c) {
    // Compared as unsigned: where char is signed, a byte of 0x80 or more would be negative and be
    // trimmed as a blank.
    return static_cast<unsigned char>(c) <= 32;
}

// Words, Questions, Answers, NextTime, NextStage; a field exists only when the TAB before it does.
struct Fields {
    std::array<std::string_view, 5> text;
    std::size_t count = 0;
};

Fields split(std::string_view line) {
    Fields fields;
    while (fields.count < 5) {
        const auto tab = line.find('\t');
        // Without a TAB the rest of the line is the last field; text after a fifth TAB is dropped.
        fields.text[fields.count++] = line.substr(0, tab);
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    return fields;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Above both bases, so QKStrToInt refuses the character; it refuses 'a' to 'f' in a decimal
    // number the same way, as 10 or more.
    return 99;
}

} // namespace

std::string_view QKTrimmed(std::string_view text) {
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> QKStrToInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    // Hexadecimal numbers may fill all 32 bits, as a negative number; decimal ones must fit the range.
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = digitValue(c);
        if (digit >= base)
            return std::nullopt;
        // Checked against the limit after each digit, so the 64-bit value cannot overflow however
        // long the text is.
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    // "$FFFFFFFF" is 4294967295 and becomes -1 here; a sign is applied afterwards, so "-$FFFFFFFF"
    // gives 1.
    if (base == 16)
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int32_t>(negative ? -value : value);
}

namespace {

// The regional reading is prepared only when a line has a next time to read, and then once per text.
class LazyParser {
public:
    explicit LazyParser(const QLocale& locale) : m_locale(locale) {}
    std::optional<double> Parse(const QString& text) {
        if (!m_parser)
            m_parser.emplace(m_locale);
        return m_parser->Parse(text);
    }

private:
    // A reference, so the environment's locale must outlive this parser.
    const QLocale& m_locale;
    std::optional<QKRegionalParser> m_parser;
};

// The item's texts are views into the line.
bool parseLine(std::string_view line, const clsQKStages& stages, const QKImportEnvironment& environment,
               LazyParser& parser, QKItemView& item) {
    // Trimming takes TABs too: "cat TAB TAB" is left with one field, and a line that begins with a
    // TAB has its second field read as the spelling.
    line = QKTrimmed(line);
    if (line.empty())
        return false;
    const Fields fields = split(line);

    double nextTime = 0.0;
    const std::string_view timeText = fields.count > 3 ? fields.text[3] : std::string_view();
    // A time of 8 bytes or fewer is not read and the clock's time is used instead, so "1/2/2024"
    // counts as none given.
    if (timeText.size() > 8) {
        const QString text = QKCodePage::ToUnicode(timeText);
        const std::optional<double> parsed = parser.Parse(text);
        if (!parsed)
            throw QKConvertError::InvalidDateTime(text);
        nextTime = *parsed;
    } else {
        nextTime = environment.now();
    }

    std::int64_t stage = 0;
    if (fields.count > 4 && !fields.text[4].empty()) {
        const std::optional<std::int32_t> parsed = QKStrToInt(fields.text[4]);
        if (!parsed)
            throw QKConvertError::InvalidInteger(QKCodePage::ToUnicode(fields.text[4]));
        stage = *parsed;
    }
    const std::int64_t stageCount = stages.Count();
    // With 5 stages, 9 and -1 both become 4, the last one; with no stages at all it is 0.
    if (stageCount > 0 && (stage < 0 || stage >= stageCount))
        stage = stageCount - 1;
    else if (stageCount == 0)
        stage = 0;

    item.spelling = fields.text[0];
    item.question = fields.count > 1 ? fields.text[1] : std::string_view();
    item.answer = fields.count > 2 ? fields.text[2] : std::string_view();
    item.nextTime = nextTime;
    item.stage =
        static_cast<std::int32_t>(std::min<std::int64_t>(stage, std::numeric_limits<std::int32_t>::max()));
    return true;
}

} // namespace

bool ParseImportLine(std::string_view line, const clsQKStages& stages, const QKImportEnvironment& environment,
                     clsRecord& item) {
    LazyParser parser(environment.locale);
    QKItemView parsed;
    if (!parseLine(line, stages, environment, parser, parsed) ||
        !item.SetTexts(parsed.spelling, parsed.question, parsed.answer))
        return false;
    item.nextTime = parsed.nextTime;
    item.stage = parsed.stage;
    return true;
}

void ImportLine(std::string_view line, clsRecordArray& records, const clsQKStages& stages,
                const QKImportEnvironment& environment) {
    clsRecord item;
    if (ParseImportLine(line, stages, environment, item))
        records.Add(item);
}

std::uint32_t ImportText(QKImportLines lines, std::int64_t wordsLimit, clsRecordArray& records,
                         const clsQKStages& stages, const QKImportEnvironment& environment) {
    const std::uint32_t before = records.StageCount(0);
    LazyParser parser(environment.locale);
    {
        clsRecordArray::Batch batch(records, lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QKItemView item;
            try {
                const clsRecord* stored =
                    parseLine(lines[i], stages, environment, parser, item) ? batch.Add(item) : nullptr;
                if (stored != nullptr && environment.added)
                    environment.added(*stored);
            } catch (QKConvertError& error) {
                // Lines are counted from 1 here; the bare throw passes on this same error object
                // with its line set.
                error.line = static_cast<int>(std::min<std::size_t>(i + 1, std::numeric_limits<int>::max()));
                throw;
            }
            // Only items at stage 0 use up the limit: with 10 there before and a limit of 3,
            // reading stops at 13, whatever was added at other stages.
            if (wordsLimit > 0 && records.StageCount(0) - before >= wordsLimit)
                break;
        }
    }
    return records.StageCount(0) - before;
}

std::string ExportLine(const clsRecord& item, const QLocale& locale) {
    std::string line;
    for (const char* text : {item.spelling, item.question, item.answer}) {
        // A null text is written as an empty field, so that the time and stage keep their places.
        line += text != nullptr ? text : "";
        line += '\t';
    }
    line += QKCodePage::FromUnicode(QKRegionalText(item.nextTime, locale));
    line += '\t';
    line += std::to_string(item.stage);
    return line;
}
