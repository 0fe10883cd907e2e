#include "store/clsRecord.h"

#include "store/QKCodePage.h"

#include <QLocale>
#include <cstring>

namespace {

char* duplicate(std::string_view text) {
    auto* block = static_cast<char*>(QKMemory().ApplyBlock(text.size() + 1));
    if (block == nullptr)
        return nullptr;
    if (!text.empty())
        std::memcpy(block, text.data(), text.size());
    block[text.size()] = '\0';
    return block;
}

std::string_view view(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Turkic locales map i and I to dotted and dotless letters, so only other locales may upper-case plain
// ASCII by table.
bool asciiUppercaseIsPlain(const QLocale& locale) {
    const QLocale::Language language = locale.language();
    return language != QLocale::Turkish && language != QLocale::Azerbaijani;
}

QString upper(std::string_view text, const QLocale& locale) {
    return locale.toUpper(QKCodePage::ToUnicode(text));
}

} // namespace

std::string QKSpellingKey(std::string_view spelling) {
    const QLocale locale;
    if (isAscii(spelling) && asciiUppercaseIsPlain(locale)) {
        std::string key(spelling);
        for (char& c : key)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return key;
    }
    // Bytes that are no text in the code page would all read as one replacement character, and so would
    // look equal. Such a spelling is its own key, byte for byte: not even its ASCII letters are folded, as
    // in GBK and Big5 they may be the second byte of another character. No key of valid text holds the byte
    // 0xFF (UTF-8 never does), so the two kinds of key never meet.
    if (!QKCodePage::IsValid(spelling))
        return '\xFF' + std::string(spelling);
    // The table above gives the same bytes as this conversion for plain ASCII, so both kinds of key compare.
    const QByteArray utf8 = upper(spelling, locale).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void clsRecord::Init() {
    nextTime = 0.0;
    spelling = nullptr;
    question = nullptr;
    answer = nullptr;
    stage = 0;
}

void clsRecord::ReleaseTexts() {
    QKMemoryManager& memory = QKMemory();
    if (spelling != nullptr)
        memory.FreeBlock(spelling);
    if (question != nullptr)
        memory.FreeBlock(question);
    if (answer != nullptr)
        memory.FreeBlock(answer);
}

bool clsRecord::CopyFrom(const clsRecord& other) {
    if (!SetTexts(view(other.spelling), view(other.question), view(other.answer)))
        return false;
    nextTime = other.nextTime;
    stage = other.stage;
    return true;
}

bool clsRecord::SetTexts(std::string_view newSpelling, std::string_view newQuestion,
                         std::string_view newAnswer) {
    char* s = duplicate(newSpelling);
    char* q = duplicate(newQuestion);
    char* a = duplicate(newAnswer);
    if (s == nullptr || q == nullptr || a == nullptr) {
        QKMemoryManager& memory = QKMemory();
        memory.FreeBlock(s);
        memory.FreeBlock(q);
        memory.FreeBlock(a);
        return false;
    }
    ReleaseTexts();
    spelling = s;
    question = q;
    answer = a;
    return true;
}

void clsRecord::WriteTo(std::string& out) const {
    QKAppendF64(out, nextTime);
    for (const std::string_view text : {view(spelling), view(question), view(answer)}) {
        QKAppendU32(out, static_cast<std::uint32_t>(text.size()));
        out.append(text);
    }
    QKAppendU32(out, static_cast<std::uint32_t>(stage));
}

bool clsRecord::TakeFrom(char*& cursor, char* end) {
    // Every field is read before any NUL is written: each text's NUL goes where the field after it began.
    std::size_t at = 8;
    std::size_t starts[3];
    std::uint32_t lengths[3];
    const auto available = static_cast<std::size_t>(end - cursor);
    if (available < at)
        return false;
    for (int text = 0; text < 3; ++text) {
        if (available - at < 4)
            return false;
        lengths[text] = QKReadU32(cursor + at);
        at += 4;
        if (available - at < lengths[text])
            return false;
        starts[text] = at;
        at += lengths[text];
    }
    if (available - at < 4)
        return false;
    nextTime = QKReadF64(cursor);
    stage = static_cast<std::int32_t>(QKReadU32(cursor + at));
    char** texts[3] = {&spelling, &question, &answer};
    for (int text = 0; text < 3; ++text) {
        *texts[text] = cursor + starts[text];
        cursor[starts[text] + lengths[text]] = '\0';
    }
    cursor += at + 4;
    return true;
}

bool clsRecord::SpellingContains(const char* key) const {
    const std::string_view needle = view(key);
    if (needle.empty())
        return true;
    const std::string_view haystack = view(spelling);
    // Texts that are not in the code page are searched byte for byte, for the reason QKSpellingKey gives.
    if (!QKCodePage::IsValid(needle) || !QKCodePage::IsValid(haystack))
        return haystack.find(needle) != std::string_view::npos;
    const QLocale locale;
    if (isAscii(needle) && isAscii(haystack) && asciiUppercaseIsPlain(locale))
        return QKSpellingKey(haystack).find(QKSpellingKey(needle)) != std::string::npos;
    return upper(haystack, locale).contains(upper(needle, locale));
}

bool clsRecord::SpellingEquals(const char* key) const {
    return QKSpellingKey(view(spelling)) == QKSpellingKey(view(key));
}
