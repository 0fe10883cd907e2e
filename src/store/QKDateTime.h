#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Date-time values are day counts since 1899-12-30 00:00:00: the whole part counts days, the fraction is
// the time of day. Stage values are durations in the same unit.

// The next time of an item that has passed the last stage. It is this exact value, not the sum of the day
// 9999-12-30 and the time 23:59:59, which differs in the last bits.
inline constexpr double QKLearnedTime = std::bit_cast<double>(std::uint64_t{0x414692407FFF9EF2});

double QKEncodeDateTime(const QDate& date, const QTime& time);
// False for values outside the years 1 to 9999 (or not finite).
bool QKDecodeDateTime(double value, QDate& date, QTime& time);

// The local date and time, to the millisecond.
double QKNow();

// Local date-times that read the time zone (TZ, /etc/localtime) when the clock is made rather than at every
// conversion, as Qt's local time does: an import dates each of its items, and one reading serves them all.
class QKLocalClock final {
public:
    QKLocalClock();
    // The local date and time, to the millisecond.
    double Now() const;
    // The local date-time of an instant, in milliseconds since 1970-01-01 00:00:00 UTC.
    double At(std::int64_t msecsSinceEpoch) const;
};

// The calendar day of a date-time, as whole days since 1899-12-30 (negative before it): a day runs from
// midnight to midnight of the local date-times the set keeps.
std::int64_t QKDayOf(double dateTime);

// "yyyy-mm-dd hh:mm:ss"; a value that is no date in the years 1 to 9999 gives "(no date)".
std::string QKFormatFixed(double value);
// Reads "yyyy-mm-dd hh:mm:ss" (or the date alone) whatever the locale.
std::optional<double> QKParseFixed(const QString& text);

// The regional short date (year widened to four digits) and long time (without its zone name, AM and PM in
// the locale's own letter case), as date-time text is written and read under the given locale.
struct QKRegionalFormats {
    QString date;
    QString time;
};
QKRegionalFormats QKRegionalFormatsOf(const QLocale& locale);

// Date, a space and time; the time alone below 1.0; the date alone for a whole day count.
QString QKRegionalText(double value, const QLocale& locale);
// Accepts what QKRegionalText writes (date and time, date alone, time alone) and the fixed pattern.
std::optional<double> QKParseRegional(const QString& text, const QLocale& locale);

// The same reading, prepared once for many texts: an import reads a date-time on nearly every line, and
// the general conversion re-reads the regional formats each time.
class QKRegionalParser final {
public:
    explicit QKRegionalParser(const QLocale& locale);
    std::optional<double> Parse(const QString& text) const;

    struct Token {
        enum Kind {
            Literal,
            Day,
            Month,
            MonthName,
            Year,
            Hour24,
            Hour12,
            Minute,
            Second,
            AmPm
        } kind = Literal;
        int maxDigits = 0;
        QString literal;
    };

private:
    // Date and time, date alone or time alone, when the formats are read as fields here.
    std::optional<double> ParseFields(QStringView text) const;
    std::optional<double> ParseTokens(const std::vector<Token>& tokens, QStringView text) const;
    // Reads up to maxDigits digits at position at; returns how many it read.
    int ReadDigits(QStringView text, qsizetype& at, int maxDigits, int& value) const;

    QLocale m_locale;
    QKRegionalFormats m_formats;
    // Digits are written in the locale's own script; Western digits are read as well.
    char32_t m_zeroDigit = U'0';
    QString m_am;
    QString m_pm;
    std::array<QString, 12> m_monthNames;
    // The formats as fields read here, when they hold none that only Qt's own conversion reads: date, a
    // blank and time; date alone; time alone.
    std::vector<Token> m_dateTime;
    std::vector<Token> m_date;
    std::vector<Token> m_time;
};
