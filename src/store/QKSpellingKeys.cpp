#include "store/QKSpellingKeys.h"

#include "store/QKCodePage.h"

#include <array>
#include <functional>

namespace {

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::uint32_t hashBytes(std::string_view bytes) {
    const std::size_t full = std::hash<std::string_view>{}(bytes);
    return static_cast<std::uint32_t>(full ^ (static_cast<std::uint64_t>(full) >> 32));
}

} // namespace

// Turkic locales map i and I to dotted and dotless letters, so only other locales may upper-case plain
// ASCII by table.
QKSpellingKeys::QKSpellingKeys()
    : m_asciiTable(m_locale.language() != QLocale::Turkish && m_locale.language() != QLocale::Azerbaijani) {}

bool QKSpellingKeys::FoldsByTable(std::string_view spelling) const {
    return m_asciiTable && isAscii(spelling);
}

std::string QKSpellingKeys::Key(std::string_view spelling) const {
    if (FoldsByTable(spelling)) {
        std::string key(spelling);
        for (char& c : key)
            c = asciiUpper(c);
        return key;
    }
    // Bytes that are no text in the code page would all read as one replacement character, and so would
    // look equal. Such a spelling is its own key, byte for byte: not even its ASCII letters are folded, as
    // in GBK and Big5 they may be the second byte of another character. No key of valid text holds the byte
    // 0xFF (UTF-8 never does), so the two kinds of key never meet.
    if (!QKCodePage::IsValid(spelling))
        return '\xFF' + std::string(spelling);
    // The table above gives the same bytes as this conversion for plain ASCII, so both kinds of key compare.
    const QByteArray utf8 = m_locale.toUpper(QKCodePage::ToUnicode(spelling)).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::uint32_t QKSpellingKeys::Hash(std::string_view spelling) const {
    constexpr std::size_t kShort = 64;
    if (spelling.size() <= kShort && FoldsByTable(spelling)) {
        std::array<char, kShort> key;
        for (std::size_t i = 0; i < spelling.size(); ++i)
            key[i] = asciiUpper(spelling[i]);
        return hashBytes(std::string_view(key.data(), spelling.size()));
    }
    return hashBytes(Key(spelling));
}

bool QKSpellingKeys::Equal(std::string_view a, std::string_view b) const {
    if (FoldsByTable(a) && FoldsByTable(b)) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (asciiUpper(a[i]) != asciiUpper(b[i]))
                return false;
        return true;
    }
    return Key(a) == Key(b);
}

bool QKSpellingKeys::HasKey(std::string_view spelling, std::string_view key) const {
    if (!FoldsByTable(spelling))
        return Key(spelling) == key;
    if (spelling.size() != key.size())
        return false;
    for (std::size_t i = 0; i < spelling.size(); ++i)
        if (asciiUpper(spelling[i]) != key[i])
            return false;
    return true;
}

std::string QKSpellingKey(std::string_view spelling) {
    return QKSpellingKeys().Key(spelling);
}
