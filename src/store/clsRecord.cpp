/*
 * Holds one study item's texts and turns the item into its file form and back. SetTexts and
 * CopyFrom give it three blocks of its own, PlaceIn copies the texts into one run supplied by the
 * caller, and TakeFrom points them into the loaded bytes after ReadForm has checked every length.
 */
#include "store/clsRecord.h"

#include "store/QKCodePage.h"

#include <cstring>

namespace {

// An empty text still gets a one-byte block for its NUL, so null means only that memory ran out.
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

} // namespace

// Drops the pointers without freeing them, so it suits only an item that holds no texts.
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
    // The old texts are still in place here, so a failure leaves the item unchanged; copying first
    // also lets the new texts be views of the old ones.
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

QKItemView clsRecord::View() const {
    return {view(spelling), view(question), view(answer), nextTime, stage};
}

// The views must not lie in this item's own texts, which are released before the copying. Texts
// "ab", "" and "c" start at room offsets 0, 3 and 4 and fill 6 bytes.
void clsRecord::PlaceIn(const QKItemView& item, char* room) {
    ReleaseTexts();
    char** texts[3] = {&spelling, &question, &answer};
    const std::string_view sources[3] = {item.spelling, item.question, item.answer};
    for (int text = 0; text < 3; ++text) {
        *texts[text] = room;
        if (!sources[text].empty())
            std::memcpy(room, sources[text].data(), sources[text].size());
        room += sources[text].size();
        *room++ = '\0';
    }
    nextTime = item.nextTime;
    stage = item.stage;
}

// Lengths run to the first NUL, so a text loaded with a zero byte inside is written back shorter.
// Three empty texts give the smallest form, 8 + 3 * 4 + 4 = 24 bytes.
void clsRecord::WriteTo(std::string& out) const {
    QKAppendF64(out, nextTime);
    for (const std::string_view text : {view(spelling), view(question), view(answer)}) {
        QKAppendU32(out, static_cast<std::uint32_t>(text.size()));
        out.append(text);
    }
    QKAppendU32(out, static_cast<std::uint32_t>(stage));
}

std::size_t clsRecord::ReadForm(std::string_view bytes, QKItemView& item) {
    // Skips the next time, which is decoded only once the whole form is known to fit.
    std::size_t at = 8;
    if (bytes.size() < at)
        return 0;
    std::string_view* texts[3] = {&item.spelling, &item.question, &item.answer};
    for (std::string_view* text : texts) {
        // The offset never exceeds the size, so this subtraction cannot wrap.
        if (bytes.size() - at < 4)
            return 0;
        const std::uint32_t length = QKReadU32(bytes.data() + at);
        at += 4;
        if (bytes.size() - at < length)
            return 0;
        *text = bytes.substr(at, length);
        at += length;
    }
    if (bytes.size() - at < 4)
        return 0;
    item.nextTime = QKReadF64(bytes.data());
    item.stage = static_cast<std::int32_t>(QKReadU32(bytes.data() + at));
    return at + 4;
}

// Overwrites the pointers without freeing them, so the item must come without texts. A spelling
// "ab" lies at offsets 12 and 13, and its NUL replaces the first byte of the question's length at
// 14. The cursor moves only on success.
bool clsRecord::TakeFrom(char*& cursor, char* end) {
    QKItemView form;
    const std::size_t size = ReadForm(std::string_view(cursor, static_cast<std::size_t>(end - cursor)), form);
    if (size == 0)
        return false;
    // Every field was read before any NUL is written: each text's NUL goes where the field after it began.
    nextTime = form.nextTime;
    stage = form.stage;
    const std::string_view* fields[3] = {&form.spelling, &form.question, &form.answer};
    char** texts[3] = {&spelling, &question, &answer};
    for (int text = 0; text < 3; ++text) {
        *texts[text] = cursor + (fields[text]->data() - cursor);
        (*texts[text])[fields[text]->size()] = '\0';
    }
    cursor += size;
    return true;
}

bool clsRecord::SpellingContains(const char* key) const {
    const std::string_view needle = view(key);
    if (needle.empty())
        return true;
    const std::string_view haystack = view(spelling);
    // Texts that are not in the code page are searched byte for byte, for the reason the keys give.
    if (!QKCodePage::IsValid(needle) || !QKCodePage::IsValid(haystack))
        return haystack.find(needle) != std::string_view::npos;
    // Keys of valid text are UTF-8, in which one text lies inside another exactly where its characters do.
    const QKSpellingKeys keys;
    return keys.Key(haystack).find(keys.Key(needle)) != std::string::npos;
}

bool clsRecord::SpellingEquals(const char* key) const {
    return QKSpellingKeys().Equal(view(spelling), view(key));
}
