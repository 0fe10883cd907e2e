#include "store/clsRecord.h"

#include "store/QKCodePage.h"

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

} // namespace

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

QKItemView clsRecord::View() const {
    return {view(spelling), view(question), view(answer), nextTime, stage};
}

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
