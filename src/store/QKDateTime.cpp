#include "store/QKDateTime.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <ctime>

namespace {

constexpr qint64 kJulianDayOfZero = 2415019; // 1899-12-30
constexpr double kMsPerDay = 86400000.0;

bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The narrow and fixed no-break spaces of newer locale data become plain blanks a learner can type.
QString plainBlanks(QString text) {
    text.replace(QChar(0x202F), u' ');
    text.replace(QChar(0x00A0), u' ');
    return text;
}

// Qt's regional formats are made for a clock, not for a stored next time, which has no zone: the zone name
// goes together with the brackets, comma and blanks that set it apart, so that no "()" or trailing comma is
// left. Qt's locale data upper-cases AM and PM ("P. M." where the locale writes "p. m.") and keeps the day
// period "B" that Qt cannot write; both become the locale's own AM/PM text. Years get four digits.
QString learnerFormat(const QString& format) {
    const auto beforeZone = [](QChar c) { return isBlank(c) || c == u'(' || c == u'[' || c == u','; };
    const auto afterZone = [](QChar c) { return isBlank(c) || c == u')' || c == u']' || c == u','; };
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c == u'\'' || !c.isLetter()) {
            out += isBlank(c) ? QChar(u' ') : c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        i += run;
        switch (c.unicode()) {
        case u't':
            // A closing quote stops the trimming, so quoted text is never cut.
            while (!out.isEmpty() && beforeZone(out.back()))
                out.chop(1);
            while (i < format.size() && afterZone(format[i]))
                ++i;
            if (!out.isEmpty() && i < format.size())
                out += u' ';
            break;
        case u'A':
        case u'a':
            if (run == 1 && i < format.size() && format[i].toLower() == u'p')
                ++i;
            out += QStringLiteral("Ap");
            break;
        case u'B':
            out += QStringLiteral("Ap");
            break;
        default:
            out += QString(c == u'y' && run == 2 ? 4 : run, c);
            break;
        }
    }
    return out.simplified();
}

} // namespace

double QKEncodeDateTime(const QDate& date, const QTime& time) {
    const double days = static_cast<double>(date.toJulianDay() - kJulianDayOfZero);
    const double fraction = time.msecsSinceStartOfDay() / kMsPerDay;
    // Before the zero day the fraction still counts forward in time while the day count goes back.
    return days >= 0 ? days + fraction : days - fraction;
}

bool QKDecodeDateTime(double value, QDate& date, QTime& time) {
    if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0)
        return false;
    double whole = std::trunc(value);
    double ms = std::round(std::fabs(value - whole) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms = 0;
        whole += value >= 0 ? 1 : -1;
    }
    date = QDate::fromJulianDay(static_cast<qint64>(whole) + kJulianDayOfZero);
    time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

double QKNow() {
    return QKLocalClock().Now();
}

QKLocalClock::QKLocalClock() {
    tzset();
}

double QKLocalClock::Now() const {
    return At(QDateTime::currentMSecsSinceEpoch());
}

// localtime_r converts with the zone tzset read last, where Qt's local time reads it anew each time.
double QKLocalClock::At(std::int64_t msecsSinceEpoch) const {
    const std::int64_t ms = ((msecsSinceEpoch % 1000) + 1000) % 1000;
    const std::time_t seconds = static_cast<std::time_t>((msecsSinceEpoch - ms) / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch);
        return QKEncodeDateTime(at.date(), at.time());
    }
    return QKEncodeDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                            QTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms)));
}

std::int64_t QKDayOf(double dateTime) {
    return static_cast<std::int64_t>(std::floor(dateTime));
}

std::string QKFormatFixed(double value) {
    QDate date;
    QTime time;
    if (!QKDecodeDateTime(value, date, time))
        return "(no date)";
    return QStringLiteral("%1 %2")
        .arg(date.toString(QStringLiteral("yyyy-MM-dd")), time.toString(QStringLiteral("HH:mm:ss")))
        .toStdString();
}

std::optional<double> QKParseFixed(const QString& text) {
    const QStringList parts = text.simplified().split(u' ');
    if (parts.size() > 2)
        return std::nullopt;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-M-d"));
    const QTime time = parts.size() == 2 ? QTime::fromString(parts[1], QStringLiteral("H:m:s")) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QKEncodeDateTime(date, time);
}

QKRegionalFormats QKRegionalFormatsOf(const QLocale& locale) {
    return {learnerFormat(locale.dateFormat(QLocale::ShortFormat)),
            learnerFormat(locale.timeFormat(QLocale::LongFormat))};
}

QString QKRegionalText(double value, const QLocale& locale) {
    QDate date;
    QTime time;
    if (!QKDecodeDateTime(value, date, time))
        return QString::fromStdString(QKFormatFixed(value));
    const QKRegionalFormats formats = QKRegionalFormatsOf(locale);
    QString text;
    if (value < 1.0)
        text = locale.toString(time, formats.time);
    else if (value == std::trunc(value))
        text = locale.toString(date, formats.date);
    else
        text = locale.toString(date, formats.date) + u' ' + locale.toString(time, formats.time);
    // The AM/PM texts hold no-break spaces of their own.
    return plainBlanks(text);
}

std::optional<double> QKParseRegional(const QString& text, const QLocale& locale) {
    return QKRegionalParser(locale).Parse(text);
}

namespace {

// The fields of a Qt date or time format, or nothing when it holds a field read only by Qt's own conversion
// (names of days, long month names, two-digit years, fractions of a second).
std::optional<std::vector<QKRegionalParser::Token>> fieldTokens(const QString& format) {
    using Token = QKRegionalParser::Token;
    std::vector<Token> tokens;
    const auto literal = [&tokens](QChar c) {
        if (tokens.empty() || tokens.back().kind != Token::Literal)
            tokens.push_back(Token{});
        tokens.back().literal += c;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            const qsizetype close = format.indexOf(u'\'', i + 1);
            if (close < 0)
                return std::nullopt;
            if (close == i + 1)
                literal(u'\'');
            for (qsizetype j = i + 1; j < close; ++j)
                literal(format[j]);
            i = close + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        Token token;
        switch (c.unicode()) {
        case u'd':
            token.kind = Token::Day;
            break;
        case u'M':
            token.kind = run == 3 ? Token::MonthName : Token::Month;
            break;
        case u'y':
            token.kind = Token::Year;
            break;
        case u'H':
            token.kind = Token::Hour24;
            break;
        case u'h':
            token.kind = Token::Hour12;
            break;
        case u'm':
            token.kind = Token::Minute;
            break;
        case u's':
            token.kind = Token::Second;
            break;
        case u'A':
        case u'a':
            if (run != 1)
                return std::nullopt;
            token.kind = Token::AmPm;
            break;
        default:
            if (c.isLetter())
                return std::nullopt;
            for (qsizetype j = 0; j < run; ++j)
                literal(c);
            i += run;
            continue;
        }
        if (token.kind == Token::AmPm) {
            // "AP" or "A": the designator of the locale, in any letter case.
            i += (i + 1 < format.size() && format[i + 1].toLower() == u'p') ? 2 : 1;
            tokens.push_back(token);
            continue;
        }
        if (token.kind != Token::MonthName &&
            ((token.kind == Token::Year && run != 4) || (token.kind != Token::Year && run > 2)))
            return std::nullopt;
        token.maxDigits = token.kind == Token::Year ? 4 : 2;
        tokens.push_back(token);
        i += run;
    }
    return tokens;
}

// Whether text holds word at position at, in any letter case.
bool holdsAt(QStringView text, qsizetype at, const QString& word) {
    return !word.isEmpty() && text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Listings written before the zone name was dropped with its brackets or comma end in "()", "[]" or ",".
QStringView withoutZoneRemnant(QStringView text) {
    for (const QStringView remnant : {u"()", u"[]", u","})
        if (text.endsWith(remnant))
            return text.chopped(remnant.size()).trimmed();
    return text;
}

} // namespace

QKRegionalParser::QKRegionalParser(const QLocale& locale)
    : m_locale(locale), m_formats(QKRegionalFormatsOf(locale)), m_am(plainBlanks(locale.amText())),
      m_pm(plainBlanks(locale.pmText())) {
    const QString zero = locale.zeroDigit();
    if (!zero.isEmpty())
        m_zeroDigit = zero.toUcs4().front();
    for (int month = 1; month <= 12; ++month)
        m_monthNames[static_cast<std::size_t>(month - 1)] =
            plainBlanks(locale.monthName(month, QLocale::ShortFormat));
    const auto date = fieldTokens(m_formats.date);
    const auto time = fieldTokens(m_formats.time);
    if (!date || !time)
        return;
    m_date = *date;
    m_time = *time;
    m_dateTime = m_date;
    Token blank;
    blank.literal = QStringLiteral(" ");
    m_dateTime.push_back(blank);
    m_dateTime.insert(m_dateTime.end(), m_time.begin(), m_time.end());
}

int QKRegionalParser::ReadDigits(QStringView text, qsizetype& at, int maxDigits, int& value) const {
    value = 0;
    int digits = 0;
    while (digits < maxDigits && at < text.size()) {
        // Some scripts have their digits beyond the first plane of Unicode.
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        const char32_t zero = c >= U'0' && c <= U'9' ? U'0' : m_zeroDigit;
        if (c < zero || c > zero + 9)
            break;
        value = value * 10 + static_cast<int>(c - zero);
        at += pair ? 2 : 1;
        ++digits;
    }
    return digits;
}

std::optional<double> QKRegionalParser::ParseFields(QStringView text) const {
    for (const std::vector<Token>* tokens : {&m_dateTime, &m_date, &m_time})
        if (!tokens->empty())
            if (const std::optional<double> value = ParseTokens(*tokens, text))
                return value;
    return std::nullopt;
}

std::optional<double> QKRegionalParser::ParseTokens(const std::vector<Token>& tokens,
                                                    QStringView text) const {
    int day = -1, month = -1, year = -1, hour = -1, minute = 0, second = 0;
    int pm = -1; // -1: no designator, 0: AM, 1: PM
    bool twelveHour = false;
    qsizetype at = 0;
    for (const Token& token : tokens) {
        switch (token.kind) {
        case Token::Literal:
            if (text.mid(at, token.literal.size()) != token.literal)
                return std::nullopt;
            at += token.literal.size();
            continue;
        case Token::AmPm: {
            const bool am = holdsAt(text, at, m_am);
            const bool afternoon = holdsAt(text, at, m_pm);
            if (!am && !afternoon)
                return std::nullopt;
            // Where one text begins the other, the longer one is meant.
            pm = afternoon && (!am || m_pm.size() > m_am.size()) ? 1 : 0;
            at += pm == 1 ? m_pm.size() : m_am.size();
            continue;
        }
        case Token::MonthName: {
            qsizetype longest = 0;
            for (std::size_t i = 0; i < m_monthNames.size(); ++i) {
                if (m_monthNames[i].size() > longest && holdsAt(text, at, m_monthNames[i])) {
                    longest = m_monthNames[i].size();
                    month = static_cast<int>(i) + 1;
                }
            }
            if (longest == 0)
                return std::nullopt;
            at += longest;
            continue;
        }
        default:
            break;
        }
        int value = 0;
        const int digits = ReadDigits(text, at, token.maxDigits, value);
        if (digits == 0 || (token.kind == Token::Year && digits != 4))
            return std::nullopt;
        switch (token.kind) {
        case Token::Day:
            day = value;
            break;
        case Token::Month:
            month = value;
            break;
        case Token::Year:
            year = value;
            break;
        case Token::Hour12:
            twelveHour = true;
            hour = value;
            break;
        case Token::Hour24:
            hour = value;
            break;
        case Token::Minute:
            minute = value;
            break;
        case Token::Second:
            second = value;
            break;
        default:
            break;
        }
    }
    if (at != text.size())
        return std::nullopt;
    // The date alone is midnight; the time alone is on the zero day.
    const bool hasDate = day >= 0 || month >= 0 || year >= 0;
    if (hasDate && (day < 0 || month < 0 || year < 0))
        return std::nullopt;
    if (twelveHour && pm >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (pm == 1 ? 12 : 0);
    }
    const QDate date = hasDate ? QDate(year, month, day) : QDate(1899, 12, 30);
    const QTime time = hour >= 0 ? QTime(hour, minute, second) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QKEncodeDateTime(date, time);
}

std::optional<double> QKRegionalParser::Parse(const QString& text) const {
    const QString input = plainBlanks(text).trimmed();
    if (const std::optional<double> value = ParseFields(input))
        return value;
    if (const QStringView bare = withoutZoneRemnant(input); bare.size() < input.size())
        if (const std::optional<double> value = ParseFields(bare))
            return value;
    if (const std::optional<double> value = QKParseFixed(input))
        return value;

    // Qt's own conversion reads the formats with fields not read above, and what it reads more leniently.
    // The date format may hold blanks of its own, so every blank is tried as the border to the time.
    for (qsizetype i = input.indexOf(u' '); i > 0; i = input.indexOf(u' ', i + 1)) {
        const QDate date = m_locale.toDate(input.left(i), m_formats.date);
        const QTime time = m_locale.toTime(input.mid(i + 1), m_formats.time);
        if (date.isValid() && time.isValid())
            return QKEncodeDateTime(date, time);
    }
    if (const QDate date = m_locale.toDate(input, m_formats.date); date.isValid())
        return QKEncodeDateTime(date, QTime(0, 0));
    if (const QTime time = m_locale.toTime(input, m_formats.time); time.isValid())
        return QKEncodeDateTime(QDate(1899, 12, 30), time);
    return std::nullopt;
}
