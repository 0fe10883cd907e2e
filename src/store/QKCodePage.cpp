#include "store/QKCodePage.h"

#include <QByteArrayView>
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

// How many bytes one unit of an encoding takes, so that skipping a bad unit keeps the rest in step.
std::size_t unitSize(const std::string& name) {
    const std::string upper = upperName(name);
    if (upper.rfind("UTF-16", 0) == 0 || upper.rfind("UCS-2", 0) == 0)
        return 2;
    if (upper.rfind("UTF-32", 0) == 0 || upper.rfind("UCS-4", 0) == 0)
        return 4;
    return 1;
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct Converted {
    std::string out;
    // Where in out the first mark of a loss went.
    std::optional<std::size_t> firstBad;
};

// Converts with iconv; a sequence the target cannot hold becomes the mark bad instead of ending the
// conversion, so that one odd character never loses the rest of a text. None when iconv does not know one
// of the names.
std::optional<Converted> convert(const std::string& from, const std::string& to, std::string_view input,
                                 std::string_view bad) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    Converted result;
    std::string& out = result.out;
    out.reserve(input.size() * 2 + 4);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    const bool fromUtf8 = namesUtf8(from);
    const std::size_t unit = unitSize(from);
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t converted = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (converted == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one input unit and mark the loss.
            if (!result.firstBad)
                result.firstBad = out.size();
            out.append(bad);
            const std::size_t skip = std::min(unit, inLeft);
            in += skip;
            inLeft -= skip;
            if (fromUtf8)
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
    return result;
}

QString fromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool isValidUtf8(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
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

bool QKCodePage::IsTextAsItIs(std::string_view bytes, const std::string& encoding) {
    return IsUtf8() && namesUtf8(encoding) && isValidUtf8(bytes);
}

QString QKCodePage::ToUnicode(std::string_view bytes) {
    if (IsUtf8())
        return fromUtf8(bytes);
    const std::optional<Converted> converted = convert(currentName(), "UTF-8", bytes, "\xEF\xBF\xBD");
    return fromUtf8(converted ? std::string_view(converted->out) : bytes);
}

std::string QKCodePage::FromUnicode(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<size_t>(utf8.size()));
    if (IsUtf8())
        return std::string(view);
    std::optional<Converted> converted = convert("UTF-8", currentName(), view, "?");
    return converted ? std::move(converted->out) : std::string(view);
}

bool QKCodePage::IsValid(std::string_view bytes) {
    // Every code page in use here keeps plain ASCII as it is.
    if (isAscii(bytes))
        return true;
    if (!IsUtf8())
        if (const std::optional<QKDecoded> decoded = QKDecode(bytes, currentName()))
            return decoded->firstBad < 0;
    // A code page that iconv does not know reads as UTF-8, as ToUnicode does.
    return isValidUtf8(bytes);
}

std::optional<QKDecoded> QKDecode(std::string_view bytes, const std::string& encoding) {
    if (namesUtf8(encoding) && isValidUtf8(bytes))
        return QKDecoded{fromUtf8(bytes), -1};
    const std::optional<Converted> converted = convert(encoding, "UTF-8", bytes, "\xEF\xBF\xBD");
    if (!converted)
        return std::nullopt;
    QKDecoded decoded{fromUtf8(converted->out), -1};
    if (converted->firstBad)
        decoded.firstBad = fromUtf8(std::string_view(converted->out).substr(0, *converted->firstBad)).size();
    return decoded;
}
