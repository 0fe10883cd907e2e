#pragma once

#include "store/QKDateTime.h"

#include <QLocale>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class clsRecord;
class clsRecordArray;
class clsQKStages;

// The regional settings and the clock an import reads with; tests give their own. The clock reads the time
// zone when the environment is made: an import dates every line that gives no time of its own.
struct QKImportEnvironment {
    QLocale locale;
    std::function<double()> now = [clock = QKLocalClock()] { return clock.Now(); };
    // Told of each item that came in, so that its coming can be known later.
    std::function<void(const clsRecord&)> added;
};

// The text without the blanks and control characters at either end, as a line is trimmed before it is read
// and a search key before it is looked for.
std::string_view QKTrimmed(std::string_view text);

// The whole number a text holds: leading blanks, an optional sign, decimal digits or a hexadecimal number
// written "$FF" or "0xFF". Nothing may follow.
std::optional<std::int32_t> QKStrToInt(std::string_view text);

// Builds the item of one line "Words TAB Questions TAB Answers TAB NextTime TAB NextStage"; false for a line
// that is empty once trimmed. Throws QKConvertError for a NextTime or NextStage that cannot be read.
bool ParseImportLine(std::string_view line, const clsQKStages& stages, const QKImportEnvironment& environment,
                     clsRecord& item);

// Adds the item of one line unless its spelling is already stored.
void ImportLine(std::string_view line, clsRecordArray& records, const clsQKStages& stages,
                const QKImportEnvironment& environment = {});

// The lines an import reads, however their owner keeps them: views into a file read whole (a large import
// holds no string per line), or strings of their own.
class QKImportLines final {
public:
    QKImportLines(const std::vector<std::string_view>& lines) : m_views(lines.data()), m_size(lines.size()) {}
    QKImportLines(const std::vector<std::string>& lines) : m_strings(lines.data()), m_size(lines.size()) {}
    std::size_t size() const { return m_size; }
    std::string_view operator[](std::size_t i) const {
        return m_views != nullptr ? m_views[i] : m_strings[i];
    }

private:
    const std::string_view* m_views = nullptr;
    const std::string* m_strings = nullptr;
    std::size_t m_size = 0;
};

// Reads the lines in order until wordsLimit new items have been added at stage 0 (0 or less: no limit) and
// returns how many were. A conversion error ends the reading at its line (QKConvertError::line tells
// which) and the items of the lines before it stay added.
std::uint32_t ImportText(QKImportLines lines, std::int64_t wordsLimit, clsRecordArray& records,
                         const clsQKStages& stages, const QKImportEnvironment& environment = {});

// One stored item as a line of the same format, without a line end.
std::string ExportLine(const clsRecord& item, const QLocale& locale = QLocale());
