#include "QKDateTime.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace {

constexpr qint64 kJulianDayOfZero = 2415019; // 1899-12-30
constexpr double kMsPerDay = 86400000.0;

// Regional formats carry a time-zone token in some locales; a stored next time has no zone, so it goes,
// and the narrow or fixed spaces of newer locale data become plain blanks a learner can type.
QString withoutZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += (c == QChar(0x202F) || c == QChar(0x00A0)) ? QChar(u' ') : c;
    }
    return out.simplified();
}

QString withFourDigitYear(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u'y') {
            qsizetype run = 0;
            while (i + run < format.size() && format[i + run] == u'y')
                ++run;
            out += QString(run == 2 ? 4 : run, u'y');
            i += run - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QString normalisedBlanks(QString text) {
    text.replace(QChar(0x202F), u' ');
    text.replace(QChar(0x00A0), u' ');
    return text.trimmed();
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
    const QDateTime now = QDateTime::currentDateTime();
    return QKEncodeDateTime(now.date(), now.time());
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
    return {withFourDigitYear(withoutZone(locale.dateFormat(QLocale::ShortFormat))),
            withoutZone(locale.timeFormat(QLocale::LongFormat))};
}

QString QKRegionalText(double value, const QLocale& locale) {
    QDate date;
    QTime time;
    if (!QKDecodeDateTime(value, date, time))
        return QString::fromStdString(QKFormatFixed(value));
    const QKRegionalFormats formats = QKRegionalFormatsOf(locale);
    if (value < 1.0)
        return locale.toString(time, formats.time);
    if (value == std::trunc(value))
        return locale.toString(date, formats.date);
    return locale.toString(date, formats.date) + u' ' + locale.toString(time, formats.time);
}

std::optional<double> QKParseRegional(const QString& text, const QLocale& locale) {
    return QKRegionalParser(locale).Parse(text);
}

namespace {

// The fields of a Qt date or time format, or nothing when it holds a field that is not a plain number
// (month and day names, two-digit years, fractions of a second).
std::optional<std::vector<QKRegionalParser::Token>> numericTokens(const QString& format) {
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
            token.kind = Token::Month;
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
        if ((token.kind == Token::Year && run != 4) || (token.kind != Token::Year && run > 2))
            return std::nullopt;
        token.maxDigits = token.kind == Token::Year ? 4 : 2;
        tokens.push_back(token);
        i += run;
    }
    return tokens;
}

} // namespace

QKRegionalParser::QKRegionalParser(const QLocale& locale)
    : m_locale(locale), m_formats(QKRegionalFormatsOf(locale)) {
    const auto date = numericTokens(m_formats.date);
    const auto time = numericTokens(m_formats.time);
    if (date && time) {
        m_numeric = *date;
        Token blank;
        blank.literal = QStringLiteral(" ");
        m_numeric.push_back(blank);
        m_numeric.insert(m_numeric.end(), time->begin(), time->end());
    }
}

std::optional<double> QKRegionalParser::ParseNumeric(const QString& text) const {
    int day = -1, month = -1, year = -1, hour = -1, minute = 0, second = 0;
    int pm = -1; // -1: no designator, 0: AM, 1: PM
    bool twelveHour = false;
    qsizetype at = 0;
    for (const Token& token : m_numeric) {
        if (token.kind == Token::Literal) {
            if (text.mid(at, token.literal.size()) != token.literal)
                return std::nullopt;
            at += token.literal.size();
            continue;
        }
        if (token.kind == Token::AmPm) {
            const QString am = m_locale.amText();
            const QString pmText = m_locale.pmText();
            if (!am.isEmpty() && text.mid(at, am.size()).compare(am, Qt::CaseInsensitive) == 0) {
                pm = 0;
                at += am.size();
            } else if (!pmText.isEmpty() &&
                       text.mid(at, pmText.size()).compare(pmText, Qt::CaseInsensitive) == 0) {
                pm = 1;
                at += pmText.size();
            } else {
                return std::nullopt;
            }
            continue;
        }
        int value = 0;
        int digits = 0;
        while (digits < token.maxDigits && at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            value = value * 10 + (text[at].unicode() - u'0');
            ++at;
            ++digits;
        }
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
    if (at != text.size() || day < 0 || month < 0 || year < 0 || hour < 0)
        return std::nullopt;
    if (twelveHour && pm >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (pm == 1 ? 12 : 0);
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QKEncodeDateTime(date, time);
}

std::optional<double> QKRegionalParser::Parse(const QString& text) const {
    const QString input = normalisedBlanks(text);
    if (!m_numeric.empty())
        if (const std::optional<double> value = ParseNumeric(input))
            return value;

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
    return QKParseFixed(input);
}
