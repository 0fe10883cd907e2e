#include "QKCodePage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <optional>

namespace {

std::string upperName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

bool namesUtf8(const std::string& name) {
    const std::string upper = upperName(name);
    return upper == "UTF-8" || upper == "UTF8";
}

std::string localeCodeset() {
    // A program that never called setlocale still reports "ANSI_X3.4-1968"; current Linux systems use UTF-8.
    const char* codeset = nl_langinfo(CODESET);
    const std::string name = codeset != nullptr ? codeset : "";
    if (name.empty() || name == "ANSI_X3.4-1968" || upperName(name) == "ASCII")
        return "UTF-8";
    return name;
}

std::optional<std::string>& overriddenName() {
    static std::optional<std::string> name;
    return name;
}

std::string currentName() {
    if (overriddenName())
        return *overriddenName();
    if (const char* env = std::getenv("QKLEXORAD_CODEPAGE"); env != nullptr && *env != '\0')
        return env;
    return localeCodeset();
}

// Converts with iconv; a sequence the target cannot hold becomes '?' (or U+FFFD in UTF-8) instead of
// ending the conversion, so that one odd character never loses the rest of a text.
std::string convert(const std::string& from, const std::string& to, std::string_view input,
                    std::string_view bad) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(input);
    std::string out;
    out.reserve(input.size() * 2 + 4);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (result == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one input unit and mark the loss.
            out.append(bad);
            ++in;
            --inLeft;
            if (from == "UTF-8")
                while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
                    ++in;
                    --inLeft;
                }
        }
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    iconv_close(cd);
    return out;
}

} // namespace

std::string QKCodePage::Name() {
    return currentName();
}

void QKCodePage::SetName(const std::string& name) {
    overriddenName() = name;
}

bool QKCodePage::IsUtf8() {
    return namesUtf8(currentName());
}

QString QKCodePage::ToUnicode(std::string_view bytes) {
    if (IsUtf8())
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string utf8 = convert(currentName(), "UTF-8", bytes, "\xEF\xBF\xBD");
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QKCodePage::FromUnicode(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (IsUtf8())
        return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
    return convert("UTF-8", currentName(),
                   std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), "?");
}
