#include "store/clsRecordArray.h"

#include "store/QKSpellingGlances.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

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

void clsRecordArray::EnsureSpellingIndex(std::size_t more) {
    if (m_spellingsValid)
        return;
    m_spellings.Clear();
    m_spellings.Reserve(m_count + more);
    m_spellings.InsertAll(m_items, m_count);
    m_spellingsValid = true;
}

void clsRecordArray::Tell(QKRecordChange::Kind kind, const clsRecord& item) {
    if (m_changeSink)
        m_changeSink(kind, item);
}

bool clsRecordArray::SpellingKnown(std::string_view spelling, const std::vector<clsRecord*>& pending,
                                   std::uint32_t& hash) {
    if (!m_spellingsValid && m_passesLeft > 0) {
        --m_passesLeft;
        const QKSpellingKeys keys;
        const std::string key = keys.Key(spelling);
        const auto same = [&keys, &key](const clsRecord* item) {
            return keys.HasKey(item->spelling != nullptr ? item->spelling : "", key);
        };
        return std::any_of(m_items, m_items + m_count, same) ||
               std::any_of(pending.begin(), pending.end(), same);
    }
    if (!m_spellingsValid) {
        EnsureSpellingIndex();
        m_spellings.InsertAll(pending.data(), pending.size());
    }
    hash = m_spellings.Hash(spelling);
    return m_spellings.Contains(spelling, hash);
}

bool clsRecordArray::Add(const clsRecord& item) {
    std::uint32_t hash = 0;
    if (SpellingKnown(item.View().spelling, {}, hash))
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
    std::swap(m_textRoom, other.m_textRoom);
    std::swap(m_textRoomLeft, other.m_textRoomLeft);
}

void clsRecordArray::ApplyChanges(const std::vector<QKRecordChange>& changes) {
    if (changes.empty())
        return;
    if (!m_loaded)
        LoadFromFile();
    // Only the last change of each item counts, since each one sets the item's whole state.
    std::unordered_map<std::string_view, const QKRecordChange*> last;
    last.reserve(changes.size());
    QKSpellingGlances changed;
    for (const QKRecordChange& change : changes) {
        last[change.spelling] = &change;
        changed.Add(change.spelling);
    }
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < m_count; ++i) {
        clsRecord* item = m_items[i];
        const std::string_view spelling(item->spelling);
        if (changed.MayHold(spelling) && last.count(spelling) != 0) {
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

// A collection that has not read its file yet does so before its first item comes, as the first ordered
// insertion of a plain Add would.
void clsRecordArray::Batch::Prepare() {
    m_prepared = true;
    if (!m_records.m_loaded)
        m_records.LoadFromFile();
    m_pending.reserve(m_expected);
    if (m_records.m_changesExpected)
        m_records.m_changesExpected(m_expected);
    // A batch that would build the index on its way builds it now, with room for all its items.
    if (m_expected > static_cast<std::size_t>(m_records.m_passesLeft))
        m_records.EnsureSpellingIndex(m_expected);
    if (m_records.m_spellingsValid)
        m_records.m_spellings.Reserve(m_records.m_spellings.Size() + m_expected);
    // The items themselves go into one block; a failure leaves each to a block of its own.
    if (m_expected > 0)
        m_records.PreallocateMoreElements(static_cast<std::uint32_t>(
            std::min<std::size_t>(m_expected, std::numeric_limits<std::uint32_t>::max())));
}

const clsRecord* clsRecordArray::Batch::Add(const QKItemView& item) {
    if (!m_prepared)
        Prepare();
    // The stored spelling ends at its first zero byte, and so is it known from then on.
    const std::string_view spelling = item.spelling.substr(0, item.spelling.find('\0'));
    std::uint32_t hash = 0;
    if (m_records.SpellingKnown(spelling, m_pending, hash))
        return nullptr;
    char* room = m_records.TextRoom(item.TextBytes());
    clsRecord* stored = room != nullptr ? m_records.NewStorage() : nullptr;
    if (stored == nullptr)
        return nullptr;
    std::construct_at(stored)->PlaceIn(item, room);
    m_pending.push_back(stored);
    if (m_records.m_spellingsValid)
        m_records.m_spellings.Insert(stored, hash);
    m_records.CountIn(stored->stage);
    m_records.m_modified = true;
    m_records.Tell(QKRecordChange::Kind::Put, *stored);
    return stored;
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
    const QKSpellingKeys keys;
    const std::string_view wanted = key != nullptr ? key : "";
    for (std::uint32_t i = 0; i < m_count; ++i)
        if (keys.Equal(m_items[i]->spelling, wanted))
            return static_cast<std::int32_t>(i);
    return -1;
}

char* clsRecordArray::TextRoom(std::size_t bytes) {
    if (bytes > m_textRoomLeft) {
        // Blocks from a megabyte up to sixteen, growing with the collection's blocks, keep their number small
        // for a large import and the memory of a small one small; what is left at the end of one stays
        // unused.
        constexpr std::size_t kBlock = std::size_t{1} << 20;
        const std::size_t size = std::max(bytes, kBlock << std::min<std::size_t>(m_sharedBlocks.size(), 4));
        char* block = static_cast<char*>(NewSharedBytes(size, 1));
        if (block == nullptr)
            return nullptr;
        m_textRoom = block;
        m_textRoomLeft = size;
    }
    char* room = m_textRoom;
    m_textRoom += bytes;
    m_textRoomLeft -= bytes;
    return room;
}

void clsRecordArray::Reset() {
    QKDynamicArray::Reset();
    m_textRoom = nullptr;
    m_textRoomLeft = 0;
    m_spellings.Clear();
    m_spellingsValid = false;
    m_passesLeft = kPassesBeforeIndex;
}

bool clsRecordArray::InsertAt(const clsRecord& element, std::uint32_t position) {
    if (!QKDynamicArray::InsertAt(element, position))
        return false;
    if (m_spellingsValid)
        m_spellings.Insert(m_items[position]);
    return true;
}

bool clsRecordArray::Put(const clsRecord& element) {
    m_spellingsValid = false;
    return QKDynamicArray::Put(element);
}

bool clsRecordArray::RemoveAt(std::uint32_t position) {
    if (m_spellingsValid && position < m_count)
        m_spellings.Erase(m_items[position]);
    return QKDynamicArray::RemoveAt(position);
}

// The file is written in pieces of about a megabyte: a large set is never a second time in memory as bytes.
bool clsRecordArray::SaveToFile() {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string piece;
    piece.reserve(kPiece + 64);
    bool counted = false;
    std::uint32_t next = 0;
    return WriteBackingFile([&]() {
        piece.clear();
        if (!std::exchange(counted, true))
            QKAppendU32(piece, m_count);
        while (next < m_count && piece.size() < kPiece)
            m_items[next++]->WriteTo(piece);
        return std::string_view(piece);
    });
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
