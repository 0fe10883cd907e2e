#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// Study texts are kept as bytes in one 8-bit or multi-byte code page, as the files store them. Conversion
// happens only at the edges: Qt text for the windows and locale rules, and text for the speech engine.
// The code page is the locale's character set unless QKLEXORAD_CODEPAGE names another (an iconv name such
// as GBK or CP1252), so that file sets written on other systems read correctly.
class QKCodePage final {
public:
    static QString ToUnicode(std::string_view bytes);
    static std::string FromUnicode(QStringView text);
    // Whether the bytes are text in the code page. Bytes that are not all read as the same replacement
    // character, so whoever compares texts must compare such bytes as they are.
    static bool IsValid(std::string_view bytes);
    // Whether bytes in that encoding are, as they are, the same text in the code page, so that they need no
    // conversion: both are UTF-8 and the bytes are valid in it.
    static bool IsTextAsItIs(std::string_view bytes, const std::string& encoding);

    // The iconv name in use; "UTF-8" when the locale gives none or plain ASCII.
    static std::string Name();
    // Overrides the environment and the locale for the rest of the run (tests, command-line options).
    static void SetName(const std::string& name);
    static bool IsUtf8();
};

// Bytes read as text in an encoding named as iconv names it (case does not matter).
struct QKDecoded {
    // Bytes that are not valid in the encoding each stand as U+FFFD.
    QString text;
    // The position in text of the first such replacement; -1 when there is none.
    qsizetype firstBad = -1;
};

// None when iconv does not know the encoding.
std::optional<QKDecoded> QKDecode(std::string_view bytes, const std::string& encoding);
