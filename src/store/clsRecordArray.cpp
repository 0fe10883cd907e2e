#include "store/clsRecordArray.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

void clsRecordArray::ResetStageCounts() {
    m_stageCounts.fill(0);
}

void clsRecordArray::CountIn(std::int32_t stage) {
    if (stage >= 0 && stage < CountedStages)
        ++m_stageCounts[static_cast<std::size_t>(stage)];
}

void clsRecordArray::CountOut(std::int32_t stage) {
    if (stage >= 0 && stage < CountedStages && m_stageCounts[static_cast<std::size_t>(stage)] > 0)
        --m_stageCounts[static_cast<std::size_t>(stage)];
}

void clsRecordArray::EnsureSpellingIndex() {
    if (m_spellingsValid)
        return;
    m_spellings.clear();
    m_spellings.reserve(m_count);
    for (std::uint32_t i = 0; i < m_count; ++i)
        ++m_spellings[QKSpellingKey(m_items[i]->spelling)];
    m_spellingsValid = true;
}

bool clsRecordArray::SpellingKnown(const std::string& key) {
    EnsureSpellingIndex();
    return m_spellings.count(key) != 0;
}

void clsRecordArray::Tell(QKRecordChange::Kind kind, const clsRecord& item) {
    if (!m_changeSink)
        return;
    QKRecordChange change;
    change.kind = kind;
    change.nextTime = item.nextTime;
    change.stage = item.stage;
    change.spelling = item.spelling != nullptr ? item.spelling : "";
    if (kind == QKRecordChange::Kind::Put) {
        change.question = item.question != nullptr ? item.question : "";
        change.answer = item.answer != nullptr ? item.answer : "";
    }
    m_changeSink(std::move(change));
}

bool clsRecordArray::Add(const clsRecord& item) {
    if (SpellingKnown(QKSpellingKey(item.spelling != nullptr ? item.spelling : "")))
        return false;
    InsertSorted(item);
    CountIn(item.stage);
    Tell(QKRecordChange::Kind::Put, item);
    return true;
}

void clsRecordArray::ReplaceAt(std::uint32_t position, const clsRecord& updated) {
    if (position >= m_count)
        return;
    CountOut(m_items[position]->stage);
    RemoveAt(position);
    InsertSorted(updated);
    CountIn(updated.stage);
    Tell(QKRecordChange::Kind::Put, updated);
}

bool clsRecordArray::DeleteAt(std::uint32_t position) {
    if (position >= m_count)
        return false;
    const std::int32_t stage = m_items[position]->stage;
    Tell(QKRecordChange::Kind::Remove, *m_items[position]);
    RemoveAt(position);
    CountOut(stage);
    return true;
}

void clsRecordArray::SwapItems(clsRecordArray& other) {
    SwapContents(other);
    std::swap(m_stageCounts, other.m_stageCounts);
    std::swap(m_spellings, other.m_spellings);
    std::swap(m_spellingsValid, other.m_spellingsValid);
}

void clsRecordArray::ApplyChanges(const std::vector<QKRecordChange>& changes) {
    if (changes.empty())
        return;
    if (!m_loaded)
        LoadFromFile();
    // Only the last change of each item counts, since each one sets the item's whole state.
    std::unordered_map<std::string_view, const QKRecordChange*> last;
    last.reserve(changes.size());
    for (const QKRecordChange& change : changes)
        last[change.spelling] = &change;
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < m_count; ++i) {
        clsRecord* item = m_items[i];
        if (last.count(std::string_view(item->spelling)) != 0) {
            CountOut(item->stage);
            ReleaseElement(item);
        } else {
            m_items[kept++] = item;
        }
    }
    m_count = kept;
    m_modified = true;
    m_spellingsValid = false;
    std::vector<clsRecord*> fresh;
    for (const QKRecordChange& change : changes) {
        if (change.kind != QKRecordChange::Kind::Put || last[change.spelling] != &change)
            continue;
        clsRecord item;
        if (!item.SetTexts(change.spelling, change.question, change.answer))
            continue;
        item.nextTime = change.nextTime;
        item.stage = change.stage;
        if (clsRecord* stored = NewElement(item)) {
            fresh.push_back(stored);
            CountIn(item.stage);
        }
    }
    MergeSorted(fresh);
}

// An item takes three blocks of its own: its spelling, question and answer.
clsRecordArray::Batch::Batch(clsRecordArray& records, std::size_t expected) : m_records(records) {
    // Neither the spelling index nor the block service's table is rehashed again and again as the items come.
    m_pending.reserve(expected);
    if (m_records.m_loaded && expected > 0) {
        m_records.EnsureSpellingIndex();
        m_records.m_spellings.reserve(m_records.m_spellings.size() + expected);
        // The items themselves go into one block; a failure leaves each to a block of its own.
        m_records.PreallocateMoreElements(static_cast<std::uint32_t>(
            std::min<std::size_t>(expected, std::numeric_limits<std::uint32_t>::max())));
    }
    QKMemory().InitManagementTable(QKMemory().LiveBlockCount() + 3 * expected);
}

bool clsRecordArray::Batch::Add(const clsRecord& item) {
    // A collection that has not read its file yet does so on its first ordered insertion; the plain Add
    // keeps that order of events.
    if (!m_records.m_loaded)
        return m_records.Add(item);
    const std::string key = QKSpellingKey(item.spelling != nullptr ? item.spelling : "");
    if (m_records.SpellingKnown(key))
        return false;
    clsRecord* stored = m_records.NewElement(item);
    if (stored == nullptr)
        return false;
    m_pending.push_back(stored);
    ++m_records.m_spellings[key];
    m_records.CountIn(item.stage);
    m_records.m_modified = true;
    m_records.Tell(QKRecordChange::Kind::Put, item);
    return true;
}

void clsRecordArray::Batch::Commit() {
    m_records.MergeSorted(m_pending);
}

std::int32_t clsRecordArray::FindContaining(const char* key) const {
    for (std::uint32_t i = 0; i < m_count; ++i)
        if (m_items[i]->SpellingContains(key))
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t clsRecordArray::FindEqual(const char* key) const {
    const std::string wanted = QKSpellingKey(key != nullptr ? key : "");
    for (std::uint32_t i = 0; i < m_count; ++i)
        if (QKSpellingKey(m_items[i]->spelling) == wanted)
            return static_cast<std::int32_t>(i);
    return -1;
}

void clsRecordArray::Reset() {
    QKDynamicArray::Reset();
    m_spellings.clear();
    m_spellingsValid = false;
}

bool clsRecordArray::InsertAt(const clsRecord& element, std::uint32_t position) {
    if (!QKDynamicArray::InsertAt(element, position))
        return false;
    if (m_spellingsValid)
        ++m_spellings[QKSpellingKey(m_items[position]->spelling)];
    return true;
}

bool clsRecordArray::Put(const clsRecord& element) {
    m_spellingsValid = false;
    return QKDynamicArray::Put(element);
}

bool clsRecordArray::RemoveAt(std::uint32_t position) {
    if (m_spellingsValid && position < m_count) {
        const auto found = m_spellings.find(QKSpellingKey(m_items[position]->spelling));
        if (found != m_spellings.end() && --found->second == 0)
            m_spellings.erase(found);
    }
    return QKDynamicArray::RemoveAt(position);
}

bool clsRecordArray::SaveToFile() {
    std::string bytes;
    std::size_t estimate = 4;
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const clsRecord& item = *m_items[i];
        estimate += 24 + std::strlen(item.spelling) + std::strlen(item.question) + std::strlen(item.answer);
    }
    bytes.reserve(estimate);
    QKAppendU32(bytes, m_count);
    for (std::uint32_t i = 0; i < m_count; ++i)
        m_items[i]->WriteTo(bytes);
    return WriteBackingFile(bytes);
}

bool clsRecordArray::LoadFromFile() {
    Clear();
    m_loaded = true;
    // The file is read into a block the collection keeps: the texts stay where the file has them.
    char* data = nullptr;
    std::size_t size = 0;
    const auto place = [this, &data](std::size_t expected) {
        data = static_cast<char*>(NewSharedBytes(expected + 1, 1));
        return data;
    };
    if (!ReadBackingFile(place, size))
        return false;
    const std::uint32_t n = QKReadU32(data);
    constexpr std::size_t smallestItem = 24;
    if ((size - 4) / smallestItem < n)
        return Fail(QKLoadResult::Damaged);

    clsRecord* block = NewSharedBlock(n);
    if (block == nullptr)
        return Fail(QKLoadResult::Unreadable);
    char* cursor = data + 4;
    char* const end = data + size;
    std::array<std::uint32_t, CountedStages> counts{};
    bool sorted = true;
    for (std::uint32_t i = 0; i < n; ++i) {
        clsRecord* item = std::construct_at(block + i);
        // A damaged file is dropped whole, so a later save can never write a partial copy over it.
        if (!item->TakeFrom(cursor, end))
            return Fail(QKLoadResult::Damaged);
        m_items[i] = item;
        if (item->stage >= 0 && item->stage < CountedStages)
            ++counts[static_cast<std::size_t>(item->stage)];
        sorted = sorted && (i == 0 || m_items[i - 1]->nextTime <= item->nextTime);
    }
    // Bytes behind the counted items mean the count itself was damaged; saving what it counts would cut
    // the file.
    if (cursor != end)
        return Fail(QKLoadResult::Damaged);
    for (std::size_t stage = 0; stage < counts.size(); ++stage)
        m_stageCounts[stage] += counts[stage];
    m_count = n;
    m_sorted = sorted;
    m_loadedItems = {block, block + n};
    return true;
}
