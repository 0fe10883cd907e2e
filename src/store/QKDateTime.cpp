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
    const QString input = normalisedBlanks(text);
    const QKRegionalFormats formats = QKRegionalFormatsOf(locale);

    // The date format may hold blanks of its own, so every blank is tried as the border to the time.
    for (qsizetype i = input.indexOf(u' '); i > 0; i = input.indexOf(u' ', i + 1)) {
        const QDate date = locale.toDate(input.left(i), formats.date);
        const QTime time = locale.toTime(input.mid(i + 1), formats.time);
        if (date.isValid() && time.isValid())
            return QKEncodeDateTime(date, time);
    }
    if (const QDate date = locale.toDate(input, formats.date); date.isValid())
        return QKEncodeDateTime(date, QTime(0, 0));
    if (const QTime time = locale.toTime(input, formats.time); time.isValid())
        return QKEncodeDateTime(QDate(1899, 12, 30), time);
    return QKParseFixed(input);
}
