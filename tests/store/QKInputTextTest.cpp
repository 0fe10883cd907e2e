/*
 * Checks how the bytes of a text file become lines. Each case sets the code page, decodes the
 * bytes and compares the lines and the first bad line; the same bytes then take the import's path,
 * which must agree on both and on the encoding. A byte order mark decides first, then a named
 * encoding, then the code page. The other tests cover the encodings on offer, the splitting into
 * lines and the reading of stage times. The code page is global, so tests that change it set UTF-8
 * again.
 */
#include "store/QKInputText.h"

#include "store/QKCodePage.h"
#include "store/QKConvertError.h"
#include "store/clsQKStages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

struct FileCase {
    const char* name;
    // Zero bytes get in here only from literals with the suffix s. Without it "a\nb\0c\nd" would
    // end at the b, and the case would no longer test what a zero does.
    std::string bytes;
    QStringList lines;
    int firstBadLine = 0;
    const char* encoding = ""; // named by the learner; empty: the code page
    const char* codePage = "UTF-8";
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodeTextFile : public ::testing::TestWithParam<FileCase> {
protected:
    // Runs after a failed check too, so a GBK case cannot pass its code page on to the next test.
    void TearDown() override { QKCodePage::SetName("UTF-8"); }
};

TEST_P(DecodeTextFile, GivesTheLinesOfTheFileAndItsFirstBadLine) {
    const FileCase& c = GetParam();
    QKCodePage::SetName(c.codePage);
    const QKTextFile file = QKDecodeTextFile(c.bytes, c.encoding);
    EXPECT_EQ(QKTextLines(file.text), c.lines);
    EXPECT_EQ(file.firstBadLine, c.firstBadLine);
    // An import's lines, whether the bytes are taken as they are or converted.
    const QKCodePageFile imported = QKReadCodePageFile(c.bytes, c.encoding);
    // Imported lines are bytes in the code page, so the decoded text is converted before the
    // comparison. In Windows1252Named the single bytes E9 and 80 must arrive as the UTF-8 forms of
    // é and €.
    EXPECT_EQ(std::vector<std::string>(imported.lines.begin(), imported.lines.end()),
              QKCodePageLines(file.text));
    EXPECT_EQ(imported.firstBadLine, c.firstBadLine);
    EXPECT_EQ(imported.encoding, file.encoding);
}

const QString kTwoLines = QStringLiteral("a\tb\tc\r\nd\te\tf");
// Stands where bytes could not be read. In GbkIsNoUtf8 the two bytes B0 A1 give one of these, not
// two, and the tab behind them survives.
const QString kBad = QStringLiteral("\uFFFD");

INSTANTIATE_TEST_SUITE_P(
    Files, DecodeTextFile,
    ::testing::Values(
        FileCase{"Empty", "", {}},
        FileCase{"CrLfAndLastLineWithoutEnd", "a\tb\tc\r\nd\te\tf", {"a\tb\tc", "d\te\tf"}},
        FileCase{"LfEnds", "a\tb\tc\nd\te\tf\n", {"a\tb\tc", "d\te\tf"}},
        FileCase{"LoneCrEnds", "a\rb\r", {"a", "b"}},
        FileCase{"EmptyLinesInsideStay", "a\n\n\r\nb", {"a", "", "", "b"}},
        FileCase{"Utf8WithoutMark",
                 "caf\xC3\xA9\n\xE5\x95\x8A",
                 {QStringLiteral("caf\u00E9"), QStringLiteral("啊")}},
        FileCase{"Utf8MarkDropped",
                 "\xEF\xBB\xBF"
                 "caf\xC3\xA9\r\n",
                 {QStringLiteral("caf\u00E9")}},
        FileCase{"Utf16LittleEndian", QKUtf16WithMark(kTwoLines, true), {"a\tb\tc", "d\te\tf"}},
        FileCase{"Utf16BigEndian",
                 QKUtf16WithMark(QStringLiteral("\u4E2D\u6587\n"), false),
                 {QStringLiteral("\u4E2D\u6587")}},
        FileCase{"ZeroByteEndsTheText", "a\nb\0c\nd"s, {"a", "b"}}, FileCase{"MarkOnly", "\xEF\xBB\xBF", {}},
        // Without a mark the bytes must be text in the code page, or the first line that is not is named.
        FileCase{"Latin1IsNoUtf8", "apple\r\ncaf\xE9\r\ncaf\xE8", {"apple", "caf" + kBad, "caf" + kBad}, 2},
        FileCase{"GbkIsNoUtf8", "\xB0\xA1\t\xB0\xA2", {kBad + "\t" + kBad}, 1},
        FileCase{"GbkCodePage", "\xB0\xA1\t\xB0\xA2", {QStringLiteral("啊\t阿")}, 0, "", "GBK"},
        FileCase{"GbkNamed", "x\n\xB0\xA1\t\xB0\xA2\n", {"x", QStringLiteral("啊\t阿")}, 0, "GBK"},
        FileCase{"Windows1252Named", "caf\xE9 \x80", {QStringLiteral("café €")}, 0, "Windows-1252"},
        FileCase{"UndefinedInWindows1252", "ok\n\n\x81", {"ok", "", kBad}, 3, "Windows-1252"},
        FileCase{"TruncatedGbk", "\xB0\xA1\n\xB0", {QStringLiteral("啊"), kBad}, 2, "GBK"},
        FileCase{"MarkOutranksTheNamedEncoding",
                 "\xEF\xBB\xBF"
                 "caf\xC3\xA9",
                 {QStringLiteral("café")},
                 0,
                 "GBK"},
        FileCase{"Utf16LoneSurrogate",
                 "\xFF\xFE"
                 "a\0\n\0\x00\xD8"
                 "b\0"s,
                 {"a", kBad + "b"},
                 2},
        FileCase{"Utf16OddLastByte",
                 "\xFF\xFE"
                 "a\0b"s,
                 {"a" + kBad},
                 1},
        FileCase{"BadBytesBehindAZeroAreNotRead", "a\0\xFF"s, {"a"}},
        FileCase{"UnknownEncoding", "abc", {}, 1, "NO-SUCH-ENCODING"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(FileEncodings, EveryOneOfferedReadsAndTheLocalesOwnIsOffered) {
    // One ASCII letter is enough to show that a converter for the offered name exists.
    for (const QString& name : QKFileEncodings())
        EXPECT_TRUE(QKDecode("a", name.toStdString()).has_value()) << name.toStdString();
    for (const auto& [locale, legacy] :
         {std::pair{"zh_CN", "GBK"}, std::pair{"zh_SG", "GBK"}, std::pair{"en_US", "Windows-1252"},
          std::pair{"de_DE", "Windows-1252"}}) {
        EXPECT_EQ(QKLegacyEncoding(QLocale(QString::fromLatin1(locale))), QString::fromLatin1(legacy))
            << locale;
        EXPECT_TRUE(QKFileEncodings().contains(QString::fromLatin1(legacy)));
    }
}

// A line end closes a line and does not open another: "x\n" is one line, "x\n\n" two, and "\n" a
// single empty one. A CR with its LF is one end.
TEST(TextLines, FollowTheLinesOfAMemo) {
    EXPECT_EQ(QKTextLines(u""), QStringList());
    EXPECT_EQ(QKTextLines(u"x\n"), QStringList({"x"}));
    EXPECT_EQ(QKTextLines(u"x\n\n"), QStringList({"x", ""}));
    EXPECT_EQ(QKTextLines(u"\n"), QStringList({""}));
    EXPECT_EQ(QKTextLines(u"a\nb\r\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(QKTextLines(u"a\n\nb\n"), QStringList({"a", "", "b"}));
}

TEST(TextLines, InTheCodePageAreTheLinesOfAMemoConverted) {
    const std::vector<std::string> none;
    EXPECT_EQ(QKCodePageLines(u""), none);
    EXPECT_EQ(QKCodePageLines(u"a\n\n\r\nb\rc\n"), (std::vector<std::string>{"a", "", "", "b", "c"}));
    // The checks up to the reset do not leave the test when they fail, so UTF-8 is set again in
    // any case.
    QKCodePage::SetName("GBK");
    EXPECT_EQ(QKCodePageLines(u"\u554A\r\n\uD55C\n"), (std::vector<std::string>{"\xB0\xA1", "?"}))
        << "a character the code page lacks becomes a question mark";
    QKCodePage::SetName("UTF-8");
    EXPECT_EQ(QKCodePageLines(u"\u554A\r\n\u00E9"), (std::vector<std::string>{"\xE5\x95\x8A", "\xC3\xA9"}));
}

TEST(StageLines, TheDefaultLinesGiveTheDefaultValues) {
    QStringList lines;
    for (const char* text : clsQKStages::DefaultStageTexts)
        lines.append(QString::fromLatin1(text));
    // The default texts are fixed, so they must be read alike in a locale that writes its dates in
    // another order.
    const std::vector<double> values = QKReadStageLines(lines, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(values, clsQKStages::DefaultValues());
    // And back again: every value must print as exactly the text it was read from.
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(QKStageLine(values[static_cast<std::size_t>(i)]), lines[i]);
}

TEST(StageLines, TheFirstLineThatIsNoDateTimeIsNamed) {
    // Two good lines, one with a time and one with the date alone, then two bad ones. A reader
    // that named the last bad line would give 4 instead of 3.
    const QStringList lines = {"1899-12-30 00:05:00", "1899-12-31", "soon", "also wrong"};
    try {
        QKReadStageLines(lines, QLocale());
        FAIL() << "no error";
    } catch (const QKConvertError& error) {
        // The line number is not in what(); it travels in its own member.
        EXPECT_STREQ(error.what(), "'soon' is not a valid date and time");
        EXPECT_EQ(error.line, 3);
    }
    // An empty line is an error too, not a stage to be skipped.
    EXPECT_THROW(QKReadStageLines({""}, QLocale()), QKConvertError);
}

} // namespace
