#pragma once

#include <QString>
#include <string>
#include <string_view>

// Study texts are kept as bytes in one 8-bit or multi-byte code page, as the files store them. Conversion
// happens only at the edges: Qt text for the windows and locale rules, and text for the speech engine.
// The code page is the locale's character set unless QKLEXORAD_CODEPAGE names another (an iconv name such
// as GBK or CP1252), so that file sets written on other systems read correctly.
class QKCodePage final {
public:
    static QString ToUnicode(std::string_view bytes);
    static std::string FromUnicode(const QString& text);

    // The iconv name in use; "UTF-8" when the locale gives none or plain ASCII.
    static std::string Name();
    // Overrides the environment and the locale for the rest of the run (tests, command-line options).
    static void SetName(const std::string& name);
    static bool IsUtf8();
};
