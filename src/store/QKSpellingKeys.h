#pragma once

#include <QLocale>
#include <cstdint>
#include <string>
#include <string_view>

// The form in which spellings are compared: upper case under the user's locale, so that equal keys mean
// equal spellings whatever their letter case. A spelling that is not text in the code page is its own key,
// so that two different byte strings are never taken for one spelling. The locale is read once, when the
// object is made, so that one object can compare a whole collection.
class QKSpellingKeys final {
public:
    QKSpellingKeys();

    std::string Key(std::string_view spelling) const;
    // Equal keys give equal hashes. A plain ASCII spelling is hashed without building its key.
    std::uint32_t Hash(std::string_view spelling) const;
    bool Equal(std::string_view a, std::string_view b) const;
    // Whether the spelling has this key, as Equal would tell of a spelling with it: for a search through
    // many spellings with the key made once.
    bool HasKey(std::string_view spelling, std::string_view key) const;

private:
    bool FoldsByTable(std::string_view spelling) const;

    QLocale m_locale;
    bool m_asciiTable;
};

// The key under the user's locale as it is now.
std::string QKSpellingKey(std::string_view spelling);
