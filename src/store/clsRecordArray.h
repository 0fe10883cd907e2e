#pragma once

#include "store/QKRecordChange.h"
#include "store/QKSpellingIndex.h"
#include "store/clsRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The study items of the open file set, in ascending order of next time, with no two spellings equal and
// the number of items at each of the stages 0 to 12.
class clsRecordArray final : public QKDynamicArray<clsRecord> {
public:
    static constexpr int CountedStages = 13;

    void ResetStageCounts();
    std::uint32_t StageCount(int stage) const { return m_stageCounts[static_cast<std::size_t>(stage)]; }

    // Adds a copy unless the spelling is already present; the caller keeps its item.
    bool Add(const clsRecord& item);
    // First position whose spelling contains (or equals) the key; -1 when there is none.
    std::int32_t FindContaining(const char* key) const;
    std::int32_t FindEqual(const char* key) const;

    bool SaveToFile() override;
    bool LoadFromFile() override;
    void Reset() override;
    bool InsertAt(const clsRecord& element, std::uint32_t position) override;
    bool Put(const clsRecord& element) override;
    bool RemoveAt(std::uint32_t position) override;

    // Takes the item at the position out and puts the updated one in its place in the order, as an answer
    // moves an item along the stage table.
    void ReplaceAt(std::uint32_t position, const clsRecord& updated);
    // Removes the item at the position and takes it out of its stage count.
    bool DeleteAt(std::uint32_t position);

    // Told of every change that a learner's action makes: each answer, removal and new item; and, before a
    // batch, of how many changes may come, so that room for them is made once.
    void SetChangeSink(std::function<void(QKRecordChange::Kind, const clsRecord&)> sink,
                       std::function<void(std::size_t)> expect = {}) {
        m_changeSink = std::move(sink);
        m_changesExpected = std::move(expect);
    }
    // Takes the items and counts of the other collection, which gets these; the file name stays.
    void SwapItems(clsRecordArray& other);
    // Brings the collection to the state the changes describe, as if they had been made here again.
    void ApplyChanges(const std::vector<QKRecordChange>& changes);

    // Adds many items as a run of Add calls would, but places them all at once when it ends (or is
    // destroyed), so that a large import neither shifts the whole collection once per item nor scans it
    // for duplicates. Until then the new items are counted but not yet in the collection. Their texts go
    // into shared blocks, not three blocks of their own each.
    class Batch final {
    public:
        // expected: how many items the caller may add, for which room is made at the first one.
        Batch(clsRecordArray& records, std::size_t expected) : m_records(records), m_expected(expected) {}
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch() { Commit(); }
        // The item as stored, or none when its spelling is there already or memory ran out.
        const clsRecord* Add(const QKItemView& item);
        void Commit();

    private:
        void Prepare();

        clsRecordArray& m_records;
        std::size_t m_expected;
        bool m_prepared = false;
        std::vector<clsRecord*> m_pending;
    };

private:
    void CountIn(std::int32_t stage);
    void CountOut(std::int32_t stage);
    // Room for more items besides.
    void EnsureSpellingIndex(std::size_t more = 0);
    // Whether an item of the spelling's key is in the collection or among the pending ones; hash becomes
    // the spelling's in the index where the index answered.
    bool SpellingKnown(std::string_view spelling, const std::vector<clsRecord*>& pending,
                       std::uint32_t& hash);
    void Tell(QKRecordChange::Kind kind, const clsRecord& item);
    // Room for texts in a shared block, which the collection keeps until it is cleared.
    char* TextRoom(std::size_t bytes);

    std::array<std::uint32_t, CountedStages> m_stageCounts{};
    // Built once a few questions were answered by going through the items, dropped on reset: for a
    // large collection the index costs as much as a dozen such passes, most of it in fresh memory.
    QKSpellingIndex m_spellings;
    bool m_spellingsValid = false;
    int m_passesLeft = kPassesBeforeIndex;
    static constexpr int kPassesBeforeIndex = 4;
    std::function<void(QKRecordChange::Kind, const clsRecord&)> m_changeSink;
    std::function<void(std::size_t)> m_changesExpected;
    char* m_textRoom = nullptr;
    std::size_t m_textRoomLeft = 0;
};
