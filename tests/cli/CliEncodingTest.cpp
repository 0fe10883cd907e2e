// The text files that import reads: whatever their encoding, the set holds the same texts in its code page,
// and a file that does not read is refused with its first bad line, never half taken.

#include "CliFixture.h"
#include "support/TestSupport.h"

#include <QString>
#include <set>

namespace {

using namespace std::string_literals;

// The spellings of an export, whatever the order of items that came in within the same millisecond.
std::set<std::string> Spellings(const std::string& exported) {
    // Being a set, it also folds equal spellings into one, so a doubled item shows only in the
    // count that import prints.
    std::set<std::string> spellings;
    std::size_t start = 0;
    while (start < exported.size()) {
        // For "b\tq\na\tq\n" the first line ends at 3 and the next starts at 4; the second ends at
        // 7, and 8 is the size, which ends the loop. A last line without a newline ends it as
        // well.
        const std::size_t end = exported.find('\n', start);
        spellings.insert(exported.substr(start, exported.find('\t', start) - start));
        start = end == std::string::npos ? exported.size() : end + 1;
    }
    return spellings;
}

// One file to import and what the set must then hold. The spellings have to differ from one
// another, since their number is also the count that import must print.
struct EncodedFile {
    const char* name;
    std::string bytes;
    QStringList options;
    std::set<std::string> spellings; // in the code page of the set
    const char* codePage = "";       // QKLEXORAD_CODEPAGE; empty: the locale's (UTF-8)
};

// GoogleTest finds this by the type of its argument and shows the name in its messages in place of
// the raw bytes of the object.
void PrintTo(const EncodedFile& c, std::ostream* out) {
    *out << c.name;
}

class CliImportEncoding : public CliTest, public ::testing::WithParamInterface<EncodedFile> {};

TEST_P(CliImportEncoding, StoresTheTextsOfTheFileInTheCodePage) {
    const EncodedFile& c = GetParam();
    // The variable is passed even when it is empty, so that a code page set in the environment of
    // the test run does not reach the companion. Import and export both get it, because the
    // exported bytes are compared in that code page.
    const Variables codePage = {{QStringLiteral("QKLEXORAD_CODEPAGE"), QString::fromLatin1(c.codePage)}};
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    Write("words.txt", c.bytes);
    const CliRun run = Cli(QStringList{"import", "me.wrd", "words.txt"} + c.options, {}, codePage);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::to_string(c.spellings.size()) + "\n");
    EXPECT_EQ(Spellings(Cli({"export", "me.wrd"}, {}, codePage).out), c.spellings);
}

// One letter that Latin encodings have too and one that needs a Chinese one, on lines that end in
// CR LF.
const QString kCafeAndAh = QStringLiteral("caf\u00E9\tq\ta\r\n\u554A\tq\ta\r\n");
// U+00E9 takes two bytes in UTF-8, C3 A9, and U+554A below takes three, E5 95 8A.
const std::string kCafeUtf8 = "caf\xC3\xA9";
const std::string kAhUtf8 = "\xE5\x95\x8A";

// A mark at the start of the file decides first, then --encoding. With neither, GbkCodePage shows
// the bytes B0 A1 read in the code page of the set; under the UTF-8 locale the same bytes are
// refused, as the Gbk case further down shows.
INSTANTIATE_TEST_SUITE_P(
    Files, CliImportEncoding,
    ::testing::Values(
        EncodedFile{"Utf8", kCafeAndAh.toStdString(), {}, {kCafeUtf8, kAhUtf8}},
        EncodedFile{"Utf8WithMark", "\xEF\xBB\xBF" + kCafeAndAh.toStdString(), {}, {kCafeUtf8, kAhUtf8}},
        EncodedFile{"Utf16LittleEndianWithMark", QKUtf16WithMark(kCafeAndAh, true), {}, {kCafeUtf8, kAhUtf8}},
        EncodedFile{"Utf16BigEndianWithMark", QKUtf16WithMark(kCafeAndAh, false), {}, {kCafeUtf8, kAhUtf8}},
        EncodedFile{
            "GbkNamed", "\xB0\xA1\tq\ta\n\xB0\xA2\tq\ta\n", {"--encoding", "GBK"}, {kAhUtf8, "\xE9\x98\xBF"}},
        EncodedFile{"Windows1252Named",
                    "caf\xE9\tq\ta\ncaf\xE8\tq\ta\n",
                    {"--encoding", "cp1252"},
                    {kCafeUtf8, "caf\xC3\xA8"}},
        EncodedFile{"MarkOutranksTheNamedEncoding",
                    "\xEF\xBB\xBF" + kCafeAndAh.toStdString(),
                    {"--encoding", "GBK"},
                    {kCafeUtf8, kAhUtf8}},
        EncodedFile{"GbkCodePage", "\xB0\xA1\tq\ta\n", {}, {"\xB0\xA1"}, "GBK"},
        // GBK has the é of pinyin.
        EncodedFile{
            "Utf16IntoAGbkSet", QKUtf16WithMark(kCafeAndAh, true), {}, {"caf\xA8\xA6", "\xB0\xA1"}, "GBK"}),
    [](const ::testing::TestParamInfo<EncodedFile>& info) { return std::string(info.param.name); });

// The message is given without the program's name and the newline, which the test adds; it is
// compared whole.
struct RefusedFile {
    const char* name;
    std::string bytes;
    QStringList options;
    std::string message;
};

void PrintTo(const RefusedFile& c, std::ostream* out) {
    *out << c.name;
}

class CliRefusedFile : public CliTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(CliRefusedFile, NamesTheFirstBadLineAndImportsNothing) {
    const RefusedFile& c = GetParam();
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    // The set as created, still without items: a single good line taken before the bad one would
    // change these bytes.
    const std::string before = Bytes("me.wrd");
    Write("words.txt", c.bytes);
    const CliRun run = Cli(QStringList{"import", "me.wrd", "words.txt"} + c.options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "qklexorad-cli: " + c.message + "\n");
    EXPECT_EQ(Bytes("me.wrd"), before);
}

const std::string kNameIt =
    " text, so nothing was imported; name the encoding of the file with --encoding NAME (such as "
    "GBK or CP1252)";

INSTANTIATE_TEST_SUITE_P(
    Files, CliRefusedFile,
    ::testing::Values(RefusedFile{"Latin1",
                                  "apple\tq\ta\r\ncaf\xE9\tq\ta\r\n",
                                  {},
                                  "words.txt: line 2 is not UTF-8" + kNameIt},
                      RefusedFile{"Gbk", "\xB0\xA1\tq\ta\n", {}, "words.txt: line 1 is not UTF-8" + kNameIt},
                      RefusedFile{"NotInTheNamedEncodingEither",
                                  "ok\n\n\x81\n",
                                  {"--encoding", "CP1252"},
                                  "words.txt: line 3 is not CP1252" + kNameIt},
                      RefusedFile{"UnknownEncoding",
                                  "ok\n",
                                  {"--encoding", "KLINGON"},
                                  "unknown encoding 'KLINGON' (give an iconv name such as GBK or CP1252)"}),
    [](const ::testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

TEST_F(CliTest, LineNumbersAreGroupedAsTheLocaleGroupsNumbers) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    std::string lines;
    // Makes 4326 good lines, so the bad line added to them is number 4327, long enough for a
    // separator between the thousands.
    for (int i = 1; i < 4327; ++i)
        lines += "w" + std::to_string(i) + "\tq\ta\n";
    const Variables german = {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}};
    // The byte FF occurs nowhere in UTF-8, so the last line fails while the text is decoded.
    CliRun run = Cli({"import", "me.wrd", "-"}, QByteArray::fromStdString(lines + "\xFF\n"), german);
    EXPECT_EQ(run.err, "qklexorad-cli: standard input: line 4.327 is not UTF-8" + kNameIt + "\n");
    // This line decodes well and fails later, at its fifth field, which must be a number. Both
    // messages have to group the line number alike.
    run = Cli({"import", "me.wrd", "-"}, QByteArray::fromStdString(lines + "bad\tq\ta\t\t2x\n"), german);
    EXPECT_EQ(run.err, "qklexorad-cli: line 4.327: '2x' is not a valid integer value\n");
}

TEST_F(CliTest, AFieldInAMessageIsCutAndItsControlCharactersEscaped) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    // On a terminal, the first sequence would set the window's title and the last would clear the
    // screen. The ten megabytes of digits show that the message does not grow with the field.
    const std::string hostile = "2\x1B]0;owned\x07\x1B[2J" + std::string(10 * 1024 * 1024, '7');
    const CliRun run =
        Cli({"import", "me.wrd", "-"}, QByteArray::fromStdString("a\tq\ta\t\t" + hostile + "\n"));
    EXPECT_EQ(run.status, 1);
    // The cut falls after 80 characters, counted before escaping: the field starts with 15, each
    // control character being one, and 65 sevens fill the rest. The ellipsis marks the cut.
    EXPECT_EQ(run.err, "qklexorad-cli: line 1: '2\\x1B]0;owned\\x07\\x1B[2J" + std::string(65, '7') +
                           "\u2026' is not a valid integer value\n");
}

} // namespace
