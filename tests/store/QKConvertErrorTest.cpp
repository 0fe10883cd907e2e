/*
 * Checks the text that a conversion error shows to a learner. Each case makes an error from a bad
 * input text, sets its line and asks for the message in a given locale, which decides how the
 * digits of the line are grouped. The quoted text must stay on one line, with control characters
 * and direction marks written as escapes, and is cut after 80 characters.
 */
#include "store/QKConvertError.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct MessageCase {
    // Becomes part of the test's name, so it must be unique in the list and hold letters, digits
    // or underscores only.
    const char* name;
    QString text;
    // Zero leaves out the "line" prefix, so the message starts with the quoted text.
    int line;
    const char* locale;
    QString message;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}

class ConvertErrorMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ConvertErrorMessage, NamesTheLineAndQuotesTheTextShortAndHarmless) {
    const MessageCase& c = GetParam();
    QKConvertError error = QKConvertError::InvalidInteger(c.text);
    error.line = c.line;
    EXPECT_EQ(error.Message(QLocale(QString::fromLatin1(c.locale))), c.message);
}

// Exactly as long as a quoted text may be. The surrogate case takes 79 of these and one pair: 81
// UTF-16 units but 80 characters, so the pair stays whole and only the z behind it is cut.
const QString kX80(80, u'x');

INSTANTIATE_TEST_SUITE_P(
    Messages, ConvertErrorMessage,
    ::testing::Values(
        MessageCase{"NoLine", "2x", 0, "en_US", "'2x' is not a valid integer value"},
        MessageCase{"LineInTheCLocale", "2x", 4327, "C", "line 4327: '2x' is not a valid integer value"},
        MessageCase{"LineGroupedInEnglish", "2x", 4327, "en_US",
                    "line 4,327: '2x' is not a valid integer value"},
        MessageCase{"LineGroupedInGerman", "2x", 4327, "de_DE",
                    "line 4.327: '2x' is not a valid integer value"},
        MessageCase{"LineGroupedInFrench", "2x", 4327, "fr_FR",
                    QStringLiteral("line 4\u202F327: '2x' is not a valid integer value")},
        MessageCase{"TerminalEscapes", QStringLiteral("\x1B[2J\a7\x7F"), 1, "C",
                    "line 1: '\\x1B[2J\\x077\\x7F' is not a valid integer value"},
        MessageCase{"LineBreaksAndTabs", "a\tb\r\nc", 0, "C", "'a\\tb\\r\\nc' is not a valid integer value"},
        MessageCase{"C1ControlsAndReversal", QStringLiteral("\u009B31m\u202Eevil\u2028"), 0, "C",
                    "'\\u009B31m\\u202Eevil\\u2028' is not a valid integer value"},
        MessageCase{"EightyCharactersStayWhole", kX80, 0, "C", "'" + kX80 + "' is not a valid integer value"},
        MessageCase{"LongerTextsAreCut", kX80 + "yz", 0, "C",
                    "'" + kX80 + QStringLiteral("\u2026' is not a valid integer value")},
        MessageCase{"APairOfSurrogatesIsOneCharacter", kX80.left(79) + QStringLiteral("\U0001F600z"), 0, "C",
                    "'" + kX80.left(79) + QStringLiteral("\U0001F600\u2026' is not a valid integer value")},
        MessageCase{"ChineseStaysAsItIs", QStringLiteral("二"), 0, "zh_CN",
                    QStringLiteral("'二' is not a valid integer value")}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(ConvertError, ATenMegabyteFieldGivesAShortMessage) {
    QKConvertError error = QKConvertError::InvalidDateTime(QString(10 * 1024 * 1024, u'9'));
    error.line = 2;
    EXPECT_EQ(error.Message(QLocale::c()),
              "line 2: '" + QString(80, u'9') + QStringLiteral("\u2026' is not a valid date and time"));
    // 80 digits, the ellipsis and the fixed words stay well below 200 bytes, while the uncut field
    // alone would take over ten million.
    EXPECT_LT(std::string(error.what()).size(), 200u);
}

} // namespace
