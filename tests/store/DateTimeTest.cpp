#include "QKDateTime.h"

#include <gtest/gtest.h>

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
