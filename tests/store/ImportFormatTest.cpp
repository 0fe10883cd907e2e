/*
 * Checks the way between lines of tab-separated text and items, in both directions. Single numbers
 * and lines come first, then the import into a clsRecordArray with its duplicates, limit and
 * errors, and last the export and its reading back. The fixture supplies the items, the default
 * stages and an environment with a fixed clock, so that next times can be stated exactly. For the
 * import in one batch, the import line by line is the measure.
 */
#include "store/ImportFormat.h"

#include "store/QKConvertError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using Lines = std::vector<std::string>;

constexpr double kNow = 46006.25;

class ImportFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        records.SetLoaded(true);
        for (const double value : clsQKStages::DefaultValues()) {
            stages.SetLoaded(true);
            stages.Put(value);
        }
    }
    void TearDown() override {
        records.Clear();
        stages.Clear();
    }
    // The clock gives the same moment at every call, so items imported as due now all get equal
    // next times.
    QKImportEnvironment Fixed(const QLocale& locale = QLocale::c()) {
        return {locale, [] { return kNow; }, {}};
    }
    clsRecordArray records;
    clsQKStages stages;
};

} // namespace

// Blanks may lead but not follow, and a sign needs digits behind it. Hexadecimal digits fill the
// 32 bits, so $FFFFFFFF is -1, while the decimal 2147483648 is out of range and gives no value.
TEST(StrToInt, AcceptsWhatTheIntegerConversionAccepts) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    for (const Case c :
         {Case{"2", 2}, Case{"+2", 2}, Case{" 2", 2}, Case{"-1", -1}, Case{"$1F", 31}, Case{"0x10", 16},
          Case{"-2147483648", INT32_MIN}, Case{"2147483648", std::nullopt}, Case{"2x", std::nullopt},
          Case{"2 ", std::nullopt}, Case{"", std::nullopt}, Case{"-", std::nullopt}, Case{"$FFFFFFFF", -1}}) {
        EXPECT_EQ(QKStrToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST_F(ImportFormatTest, LinesBecomeItems) {
    struct Case {
        const char* line;
        const char* spelling;
        const char* question;
        const char* answer;
        double nextTime;
        int stage;
    };
    // The fields are spelling, question, answer, next time and stage; a sixth is ignored. Stages
    // -1 and 99 both become 12. Rows at stage 0 get the present time even where a date is given;
    // only the last row, at stage 4, keeps its own: 39452 + 10.5 / 24 = 39452.4375. A tab at the
    // start of the line is dropped, but blanks around the inner tabs belong to the fields.
    const Case cases[] = {
        {"apple\tWhat is it?\ta fruit", "apple", "What is it?", "a fruit", kNow, 0},
        {"a\tb\tc\t12:00:00", "a", "b", "c", kNow, 0},
        {"a\tb\tc\t\t-1", "a", "b", "c", kNow, 12},
        {"a\tb\tc\t\t99", "a", "b", "c", kNow, 12},
        {"a\tb\tc\t\t+2", "a", "b", "c", kNow, 2},
        {"a\tb\tc\t\t 2", "a", "b", "c", kNow, 2},
        {"a\tb\tc\t\t3\tnote", "a", "b", "c", kNow, 3},
        {"a\tb\tc\t   ", "a", "b", "c", kNow, 0},
        {"\tq\ta\tx", "q", "a", "x", kNow, 0},
        {"word", "word", "", "", kNow, 0},
        {"word\tonly a question", "word", "only a question", "", kNow, 0},
        {"a \t b\tc\t2008-1-5", "a ", " b", "c", kNow, 0},
        {"a\tb\tc\t2008-01-05 10:30:00\t4", "a", "b", "c", 39452 + 10.5 / 24, 4},
    };
    for (const Case& c : cases) {
        clsRecord item;
        ASSERT_TRUE(ParseImportLine(c.line, stages, Fixed(), item)) << c.line;
        EXPECT_STREQ(item.spelling, c.spelling) << c.line;
        EXPECT_STREQ(item.question, c.question) << c.line;
        EXPECT_STREQ(item.answer, c.answer) << c.line;
        EXPECT_DOUBLE_EQ(item.nextTime, c.nextTime) << c.line;
        EXPECT_EQ(item.stage, c.stage) << c.line;
    }
    clsRecord item;
    EXPECT_FALSE(ParseImportLine(" \t \r", stages, Fixed(), item)) << "a blank line is passed over";
}

// A stage out of range is adjusted, but text that is no number or no date throws. The message
// quotes the field in full, so the user can find it in the line.
TEST_F(ImportFormatTest, ConversionErrorsNameTheField) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case c :
         {Case{"a\tb\tc\t\t2x", "'2x' is not a valid integer value"},
          Case{"a\tb\tc\tnot a date at all", "'not a date at all' is not a valid date and time"},
          Case{"a\tb\tc\t2008-13-45 10:00:00", "'2008-13-45 10:00:00' is not a valid date and time"}}) {
        clsRecord item;
        try {
            ParseImportLine(c.line, stages, Fixed(), item);
            // Reached only if the line was taken without an exception.
            ADD_FAILURE() << c.line;
        } catch (const QKConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(ImportFormatTest, DuplicatesAndTheWordsLimit) {
    AddItem(records, "apple", 1.0);
    // Spellings that differ only in case are the same word, and the item already there wins.
    ImportLine("Apple\tx\ty", records, stages, Fixed());
    EXPECT_EQ(records.Count(), 1u);

    const std::vector<std::string> five = {"one", "two", "three", "four", "five"};
    // The limit counts items added, not lines looked at. The first call adds "one" and "two"; the
    // second passes over them as duplicates and still has room for "three" and "four".
    EXPECT_EQ(ImportText(five, 2, records, stages, Fixed()), 2u);
    EXPECT_EQ(records.Count(), 3u);
    EXPECT_EQ(ImportText(five, 2, records, stages, Fixed()), 2u) << "the first two are duplicates now";
    EXPECT_EQ(Spellings(records), "apple four three two one") << "equal next times: the later line first";
    // "six" goes in at stage 5 without being counted, "seven" uses up the limit of 1, and "eight"
    // is left out. The result is therefore 1, though the items grow from 5 to 7.
    EXPECT_EQ(ImportText(Lines{"six\tq\ta\t\t5", "seven", "eight"}, 1, records, stages, Fixed()), 1u)
        << "items at a higher stage use up no limit";
    EXPECT_EQ(records.Count(), 7u);
    EXPECT_EQ(ImportText(five, 0, records, stages, Fixed()), 1u) << "0 means no limit";
    EXPECT_EQ(ImportText(Lines{"nine", "ten"}, -3, records, stages, Fixed()), 2u)
        << "a negative limit means none";
}

TEST_F(ImportFormatTest, AConversionErrorKeepsTheLinesBeforeIt) {
    const std::vector<std::string> lines = {"one", "two", "three\tq\ta\t\tbad", "four"};
    try {
        ImportText(lines, 0, records, stages, Fixed());
        ADD_FAILURE();
    } catch (const QKConvertError& error) {
        // Lines are counted from 1. "four", behind the faulty line, is not imported.
        EXPECT_EQ(error.line, 3);
    }
    EXPECT_EQ(Spellings(records), "two one");
    EXPECT_EQ(records.StageCount(0), 2u);
}

// Importing in one batch must leave exactly what one ordered insertion per line leaves, duplicates, equal
// next times and all.
TEST_F(ImportFormatTest, BatchImportEqualsOneInsertionPerLine) {
    // A fixed seed, so the draws are the same in every run.
    std::mt19937 random(7);
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        // Days below 20 leave the time empty, about half of the lines; the others give the 10th to
        // the 28th, each a valid date of two digits.
        const int day = static_cast<int>(random() % 40);
        std::string time = day < 20 ? "" : "2026-01-" + std::to_string(10 + day % 19) + " 10:00:00";
        // 3000 lines share 2500 numbers, so at least 500 repeat one, and some of these differ only
        // in x or X. Stage 13 is one above the highest and tests the adjustment as well.
        lines.push_back("w" + std::to_string(random() % 2500) + (random() % 7 == 0 ? "X" : "x") + "\tq" +
                        std::to_string(i) + "\t" + std::string(random() % 40, 'a') + "\t" + time + "\t" +
                        std::to_string(random() % 14));
    }
    clsRecordArray sequential;
    sequential.SetLoaded(true);
    int tick = 0;
    // The clock moves on by a second after every three calls, which gives runs of equal next
    // times. Both imports must ask it equally often and in the same order to agree.
    QKImportEnvironment clock{QLocale::c(), [&tick] { return kNow + (tick++ / 3) * kSecond; }, {}};
    // An item that was there before, with a next time the clock also gives, so that new items can
    // tie with it.
    AddItem(records, "w1x", kNow + kSecond);
    AddItem(sequential, "w1x", kNow + kSecond);
    for (const std::string& line : lines)
        ImportLine(line, sequential, stages, clock);
    // The batch has to see the same clock from its start as the single lines did.
    tick = 0;
    ImportText(lines, 0, records, stages, clock);

    ASSERT_EQ(records.Count(), sequential.Count());
    for (std::uint32_t i = 0; i < records.Count(); ++i) {
        ASSERT_STREQ(records[i].spelling, sequential[i].spelling) << i;
        ASSERT_STREQ(records[i].question, sequential[i].question) << i;
        ASSERT_STREQ(records[i].answer, sequential[i].answer) << i;
        // Compared exactly, as both ways compute the time from the same input.
        ASSERT_EQ(records[i].nextTime, sequential[i].nextTime) << i;
    }
    for (int s = 0; s < clsRecordArray::CountedStages; ++s)
        EXPECT_EQ(records.StageCount(s), sequential.StageCount(s));
    sequential.Clear();

    // A few lines are known by going through the items and the batch's own, before there is an index.
    clsRecordArray few;
    few.SetLoaded(true);
    AddItem(few, "Apple", kNow);
    // "apple" is known from the items and "PEAR" from the line before it, so only "pear" goes in.
    EXPECT_EQ(ImportText(Lines{"apple", "pear", "PEAR"}, 0, few, stages, Fixed()), 1u);
    EXPECT_EQ(few.Count(), 2u);
    few.Clear();

    // Items whose texts came in one shared block are answered and removed like any other.
    clsRecord answered;
    answered.CopyFrom(records[5]);
    answered.stage = 3;
    records.ReplaceAt(5, answered);
    // Removing the first item moves the others up by one; the answered one must still be found.
    ASSERT_TRUE(records.DeleteAt(0));
    EXPECT_GE(records.FindEqual(answered.spelling), 0);
    EXPECT_EQ(ImportText(Lines{answered.spelling}, 0, records, stages, Fixed()), 0u)
        << "the index still knows the answered item";

    // A text with a zero byte (a deck's field may hold one) is stored up to it, and known by what is stored.
    {
        // The inner block ends the batch before the next import works on the same items.
        clsRecordArray::Batch batch(records, 1);
        // The length of 9 is given because a view made from the literal alone would end at the
        // zero byte.
        ASSERT_NE(batch.Add({std::string_view("zero\0tail", 9), "q", "a"}), nullptr);
    }
    EXPECT_EQ(ImportText(Lines{"zero"}, 0, records, stages, Fixed()), 0u) << "the spelling stored is there";
    const std::int32_t zero = records.FindEqual("zero");
    // A negative index means not found, which has to be ruled out before the cast to unsigned.
    ASSERT_GE(zero, 0);
    ASSERT_TRUE(records.DeleteAt(static_cast<std::uint32_t>(zero)));
    EXPECT_EQ(ImportText(Lines{"zero"}, 0, records, stages, Fixed()), 1u) << "its removal reached the index";
}

TEST_F(ImportFormatTest, ExportedLinesReadBackUnderEveryLocale) {
    for (const char* name :
         {"C", "en_US", "de_DE", "zh_CN", "fr_FR", "ja_JP", "es_US", "es_ES", "sq_AL", "as_IN"}) {
        const QLocale locale{QString::fromLatin1(name)};
        records.Clear();
        records.SetLoaded(true);
        // 13:07:09 has an hour past noon and single-digit minutes and seconds, which locales write
        // differently. Both items are above stage 0, because at stage 0 the import would put the
        // present time in place of the one exported.
        AddItem(records, "late", 46010 + 13.0 / 24 + 7.0 / 1440 + 9 * kSecond, 7, "q", "a");
        AddItem(records, "midnight", 46011, 2);
        const std::string late = ExportLine(records[0], locale);
        const std::string midnight = ExportLine(records[1], locale);
        EXPECT_EQ(late.substr(0, 9), "late\tq\ta\t") << name << ": " << late;

        clsRecordArray again;
        again.SetLoaded(true);
        ImportLine(late, again, stages, Fixed(locale));
        ImportLine(midnight, again, stages, Fixed(locale));
        ASSERT_EQ(again.Count(), 2u) << name << ": " << late << " / " << midnight;
        // The sum of fractions need not come back bit for bit; the tolerance is under a tenth of a
        // millisecond. Midnight is a whole number and must be exact.
        EXPECT_NEAR(again[0].nextTime, records[0].nextTime, 1e-9) << name << ": " << late;
        EXPECT_EQ(again[0].stage, 7);
        EXPECT_EQ(again[1].nextTime, 46011.0) << name << ": " << midnight;
        again.Clear();
    }
    clsRecord small;
    small.SetTexts("s", "q", "a");
    // Three quarters of a day with no whole day before it: the line carries only the time,
    // 18:00:00.
    small.nextTime = 0.75;
    EXPECT_EQ(ExportLine(small, QLocale(QStringLiteral("de_DE"))), "s\tq\ta\t18:00:00\t0") << "below one day";
}
