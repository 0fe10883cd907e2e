#include "store/QKDateTime.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

TEST(RegionalDateTime, ReadsWhatTheRegionsWrite) {
    struct Case {
        const char* locale;
        const char* text;
        const char* fixed; // nullptr: not a date-time
    };
    const Case cases[] = {
        {"en_US", "12/15/2026 12:05:09 AM", "2026-12-15 00:05:09"},
        {"en_US", "12/15/2026 12:05:09 PM", "2026-12-15 12:05:09"},
        {"en_US", "1/5/2008 3:04:05 pm", "2008-01-05 15:04:05"},
        {"en_US", "12/15/2026 13:05:09 PM", nullptr},
        {"en_US", "2/30/2026 1:00:00 AM", nullptr},
        {"en_US", "2026-12-15 07:08:09", "2026-12-15 07:08:09"},
        {"en_US", "12/15/2026", "2026-12-15 00:00:00"},
        {"de_DE", "15.12.2026 07:08:09", "2026-12-15 07:08:09"},
        {"de_DE", "31.02.2026 10:00:00", nullptr},
        {"de_DE", "15.12.26 07:08:09", nullptr},
        {"zh_CN", "2026/12/15 7:08:09", "2026-12-15 07:08:09"},
        {"C", "15 Dec 2026 07:08:09", "2026-12-15 07:08:09"},
        {"C", "07:08:09", "1899-12-30 07:08:09"},
        {"C", "15 dec 2026", "2026-12-15 00:00:00"},
        {"C", "15 Dez 2026 07:08:09", nullptr},
        // AM and PM as written, upper-cased as the earlier listings had them, and with a no-break space.
        {"es_US", "19/12/2025 1:07:09 p. m.", "2025-12-19 13:07:09"},
        {"es_US", "19/12/2025 1:07:09 P. M.", "2025-12-19 13:07:09"},
        {"es_US", "19/12/2025 1:07:09 p.\u00A0m.", "2025-12-19 13:07:09"},
        {"es_US", "19/12/2025 0:07:09 a. m.", nullptr},
        {"sq_AL", "9:04:05 e pasdites", "1899-12-30 21:04:05"},
        // Earlier listings kept the brackets or comma of the zone name that was dropped.
        {"es_ES", "19/12/2025 13:07:09 ()", "2025-12-19 13:07:09"},
        {"sq_AL", "19.12.2025 9:07:09 E PARADITES,", "2025-12-19 09:07:09"},
        {"zh_HK", "19/12/2025 \u4E0B\u53481:07:09 []", "2025-12-19 13:07:09"},
        {"es_ES", "19/12/2025 13:07:09 (x)", nullptr},
        // The locale's own digits, also beyond the first plane (Chakma), and Western digits where it has
        // its own.
        {"as_IN",
         "\u09E7\u09EF-\u09E7\u09E8-\u09E8\u09E6\u09E8\u09EB \u0985\u09AA\u09F0\u09BE\u09B9\u09CD\u09A8 "
         "\u09E7.\u09E6\u09ED.\u09E6\u09EF",
         "2025-12-19 13:07:09"},
        {"ccp_BD", "\U00011137\U0001113F/\U00011137\U00011138/\U00011138\U00011136\U00011138\U0001113B",
         "2025-12-19 00:00:00"},
        {"mr_IN", "19/12/2025 1:07:09 PM", "2025-12-19 13:07:09"},
        {"mr_IN", "2025-12-19 13:07:09", "2025-12-19 13:07:09"},
    };
    for (const Case& c : cases) {
        const QLocale locale{QString::fromLatin1(c.locale)};
        const std::optional<double> value = QKParseRegional(QString::fromUtf8(c.text), locale);
        if (c.fixed == nullptr) {
            EXPECT_FALSE(value) << c.locale << " " << c.text;
            continue;
        }
        ASSERT_TRUE(value) << c.locale << " " << c.text;
        EXPECT_EQ(QKFormatFixed(*value), c.fixed) << c.locale << " " << c.text;
    }
}

TEST(RegionalDateTime, WritingThenReadingKeepsTheSecond) {
    for (const char* name : {"en_US", "en_GB", "de_DE", "zh_CN", "ja_JP", "ko_KR", "ru_RU", "ar_EG", "C"}) {
        const QLocale locale{QString::fromLatin1(name)};
        const QKRegionalParser parser(locale);
        for (const double value : {46371.0, 46371.5, 46371.999988, 2.25, 0.75}) {
            const QString text = QKRegionalText(value, locale);
            const std::optional<double> back = parser.Parse(text);
            ASSERT_TRUE(back) << name << ": " << text.toStdString();
            EXPECT_EQ(QKFormatFixed(*back).substr(11), QKFormatFixed(value).substr(11))
                << name << ": " << text.toStdString();
            if (value >= 1.0) {
                EXPECT_EQ(QKFormatFixed(*back), QKFormatFixed(value)) << name << ": " << text.toStdString();
            }
        }
    }
}

namespace {

const QDate kDay(2025, 12, 19);

// "sr_Latn_RS": the locale's name alone does not tell its scripts apart.
std::string localeTag(const QLocale& locale) {
    return QStringLiteral("%1_%2_%3")
        .arg(QLocale::languageToCode(locale.language()), QLocale::scriptToCode(locale.script()),
             QLocale::territoryToCode(locale.territory()))
        .toStdString();
}

const QList<QLocale>& everyLocale() {
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

struct Sample {
    const char* name;
    double value;
};

// Each form the writer has: date and time in the morning and in the afternoon, the date alone at midnight,
// the time alone on the zero day.
const Sample kSamples[] = {
    {"Morning", QKEncodeDateTime(kDay, QTime(9, 7, 9))},
    {"Afternoon", QKEncodeDateTime(kDay, QTime(13, 7, 9))},
    {"Midnight", QKEncodeDateTime(kDay, QTime(0, 0))},
    {"ZeroDayTime", QKEncodeDateTime(QDate(1899, 12, 30), QTime(21, 4, 5))},
};

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

class RegionalRoundTrip : public ::testing::TestWithParam<Sample> {};

} // namespace

TEST_P(RegionalRoundTrip, EveryLocaleReadsBackWhatItWrites) {
    const double value = GetParam().value;
    ASSERT_GT(everyLocale().size(), 500);
    std::string failures;
    for (const QLocale& locale : everyLocale()) {
        const QString text = QKRegionalText(value, locale);
        const std::optional<double> back = QKRegionalParser(locale).Parse(text);
        if (!back || QKFormatFixed(*back) != QKFormatFixed(value))
            failures += localeTag(locale) + " '" + text.toStdString() + "' -> " +
                        (back ? QKFormatFixed(*back) : std::string("refused")) + "\n";
    }
    EXPECT_TRUE(failures.empty()) << "not read back as " << QKFormatFixed(value) << ":\n" << failures;
}

INSTANTIATE_TEST_SUITE_P(Samples, RegionalRoundTrip, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& info) { return info.param.name; });

TEST(RegionalDateTime, WritesWhatALearnerOfTheLocaleReads) {
    struct Case {
        const char* locale;
        const char* text;
    };
    const Case cases[] = {
        {"en_US", "12/19/2025 1:07:09 PM"},
        {"en_GB", "19/12/2025 13:07:09"},
        // AM and PM in the locale's own letter case, its no-break space a plain blank.
        {"es_US", "19/12/2025 1:07:09 p. m."},
        {"sq_AL", "19.12.2025 1:07:09 e pasdites"},
        // The zone name goes with its brackets or comma.
        {"es_ES", "19/12/2025 13:07:09"},
        {"be_BY", "19.12.2025 13:07:09"},
        // A day period Qt cannot write becomes AM or PM.
        {"zh_TW", "2025/12/19 \u4E0B\u53481:07:09"},
        // Quoted words and their abbreviation dots stay.
        {"bg_BG", "19.12.2025 \u0433. 13:07:09 \u0447."},
        {"nn_NO", "19.12.2025 kl. 13:07:09"},
        {"as_IN",
         "\u09E7\u09EF-\u09E7\u09E8-\u09E8\u09E6\u09E8\u09EB \u0985\u09AA\u09F0\u09BE\u09B9\u09CD\u09A8 "
         "\u09E7.\u09E6\u09ED.\u09E6\u09EF"},
    };
    for (const Case& c : cases) {
        const QLocale locale{QString::fromLatin1(c.locale)};
        EXPECT_EQ(QKRegionalText(QKEncodeDateTime(kDay, QTime(13, 7, 9)), locale).toStdString(), c.text)
            << c.locale;
    }
}

TEST(RegionalDateTime, NoLocaleLeavesARemnantOfTheZone) {
    const QTime time(13, 7, 9);
    const QString zone = QDateTime(kDay, time).timeZoneAbbreviation();
    ASSERT_FALSE(zone.isEmpty());
    const QRegularExpression emptyBrackets(QStringLiteral("\\(\\s*\\)|\\[\\s*\\]"));
    std::string stray;
    for (const QLocale& locale : everyLocale()) {
        const QString text = QKRegionalText(QKEncodeDateTime(kDay, time), locale);
        if (text.contains(zone) || text.contains(emptyBrackets) || text.endsWith(u',') ||
            text.contains(QChar(0x00A0)) || text.contains(QChar(0x202F)))
            stray += localeTag(locale) + " '" + text.toStdString() + "'\n";
    }
    EXPECT_TRUE(stray.empty()) << stray;
}

// The clock converts as Qt's local time does under whatever zone is set before it is made, also when the
// zone changes within the process, and across the changes to and from summer time.
TEST(LocalClock, FollowsTheZoneSetBeforeIt) {
    struct Case {
        const char* zone;
        std::int64_t msecsSinceEpoch;
        const char* local;
    };
    const Case cases[] = {
        {"Europe/Berlin", 1774745999999, "2026-03-29 01:59:59"}, // the last millisecond of winter time
        {"Europe/Berlin", 1774746000000, "2026-03-29 03:00:00"},
        {"Europe/Berlin", 1792890000123, "2026-10-25 02:00:00"}, // the second 02:00, back in winter time
        {"America/New_York", 1774747800000, "2026-03-28 21:30:00"},
        {"America/New_York", 1793512800000, "2026-11-01 01:00:00"},
        {"America/New_York", -1, "1969-12-31 18:59:59"},
        {"UTC", 1774747800000, "2026-03-29 01:30:00"},
    };
    const QByteArray saved = qgetenv("TZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.msecsSinceEpoch));
        qputenv("TZ", c.zone);
        const QKLocalClock clock;
        const double value = clock.At(c.msecsSinceEpoch);
        EXPECT_EQ(QKFormatFixed(value), c.local);
        const QDateTime qt = QDateTime::fromMSecsSinceEpoch(c.msecsSinceEpoch);
        EXPECT_EQ(value, QKEncodeDateTime(qt.date(), qt.time()));
    }
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}
