/*
 * Checks the steps between a file and the values the program works with, without any window.
 * QKDecodeTextFile turns bytes into lines, QKTextLines does the same for text already decoded, and
 * QKReadStageLines turns lines into day values, which QKStageLine writes back. Errors are checked
 * by their text and by the line they name.
 */
#include "QKInputText.h"

#include "QKConvertError.h"
#include "clsQKStages.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

// The name also becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct FileCase {
    const char* name;
    std::string bytes;
    QStringList lines;
};

// Puts the byte order mark first and then two bytes for each unit: U+4E2D becomes 2D 4E in little
// endian and 4E 2D in big endian. The strings are built from a list of characters, which keeps the
// zero high byte of a letter such as "a".
std::string utf16(const QString& text, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE"s : "\xFE\xFF"s;
    for (const QChar c : text) {
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        out += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return out;
}

// GoogleTest finds this through the namespace of FileCase and prints the name instead of the raw
// bytes.
void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodeTextFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(DecodeTextFile, GivesTheLinesOfTheFile) {
    EXPECT_EQ(QKDecodeTextFile(GetParam().bytes), GetParam().lines);
}

const QString kTwoLines = QStringLiteral("a\tb\tc\r\nd\te\tf");

// CR LF counts as one line end, so "a\n\n\r\nb" has two empty lines inside. The zero byte case
// needs the s suffix, or the literal would already end there and the decoder would never see the
// rest. The UTF-8 literal is split after BF, because the letters "ca" would be read as more hex
// digits.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodeTextFile,
    ::testing::Values(FileCase{"Empty", "", {}},
                      FileCase{"CrLfAndLastLineWithoutEnd", "a\tb\tc\r\nd\te\tf", {"a\tb\tc", "d\te\tf"}},
                      FileCase{"LfEnds", "a\tb\tc\nd\te\tf\n", {"a\tb\tc", "d\te\tf"}},
                      FileCase{"LoneCrEnds", "a\rb\r", {"a", "b"}},
                      FileCase{"EmptyLinesInsideStay", "a\n\n\r\nb", {"a", "", "", "b"}},
                      FileCase{"Utf8MarkDropped",
                               "\xEF\xBB\xBF"
                               "caf\xC3\xA9\r\n",
                               {QStringLiteral("caf\u00E9")}},
                      FileCase{"Utf16LittleEndian", utf16(kTwoLines, true), {"a\tb\tc", "d\te\tf"}},
                      FileCase{"Utf16BigEndian",
                               utf16(QStringLiteral("\u4E2D\u6587\n"), false),
                               {QStringLiteral("\u4E2D\u6587")}},
                      FileCase{"ZeroByteEndsTheText", "a\nb\0c\nd"s, {"a", "b"}},
                      FileCase{"MarkOnly", "\xEF\xBB\xBF", {}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A line end closes its line and does not open another, so "x\n\n" gives x and one empty line, not
// two.
TEST(TextLines, FollowTheLinesOfAMemo) {
    EXPECT_EQ(QKTextLines(u""), QStringList());
    EXPECT_EQ(QKTextLines(u"x\n"), QStringList({"x"}));
    EXPECT_EQ(QKTextLines(u"x\n\n"), QStringList({"x", ""}));
    EXPECT_EQ(QKTextLines(u"\n"), QStringList({""}));
}

TEST(StageLines, TheDefaultLinesGiveTheDefaultValues) {
    QStringList lines;
    for (const char* text : clsQKStages::DefaultStageTexts)
        lines.append(QString::fromLatin1(text));
    // A German locale is passed to show that the fixed pattern is read whatever the locale. The
    // values must be exactly equal, and writing them must give the same lines again.
    const std::vector<double> values = QKReadStageLines(lines, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(values, clsQKStages::DefaultValues());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(QKStageLine(values[static_cast<std::size_t>(i)]), lines[i]);
}

TEST(StageLines, TheFirstLineThatIsNoDateTimeIsNamed) {
    const QStringList lines = {"1899-12-30 00:05:00", "1899-12-31", "soon", "also wrong"};
    try {
        QKReadStageLines(lines, QLocale());
        FAIL() << "no error";
    } catch (const QKConvertError& error) {
        EXPECT_STREQ(error.what(), "'soon' is not a valid date and time");
        EXPECT_EQ(error.line, 3);
    }
    // An empty line is an error and is not skipped.
    EXPECT_THROW(QKReadStageLines({""}, QLocale()), QKConvertError);
}

} // namespace
