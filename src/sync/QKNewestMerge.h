#pragma once

#include "store/QKHistoryEntry.h"
#include "store/QKRecordChange.h"
#include "store/QKRecordFileItems.h"
#include "store/QKSpellingGlances.h"
#include "store/clsRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class clsRecordArray;

// One version of the set's items, each given once to the visitor in the version's order: a collection in
// memory, or a record file read in pieces.
using QKItemVisitor = std::function<void(const QKItemView&)>;
using QKVersionItems = std::function<void(const QKItemVisitor&)>;
QKVersionItems QKItemsOf(const clsRecordArray& items);
QKVersionItems QKItemsOf(QKRecordFileItems& file);

// One item as one version of the set holds it; none where that version has no such item.
using QKMaybeItem = std::optional<QKItemView>;

// When each item was changed and into what, as the histories of every computer and the journals tell: the
// knowledge that decides which of two versions of an item is the newer one. Answers that moved nothing
// are no change. Items are known by their spelling key, so "Kiwi" and "kiwi" are one item.
class QKChangeTimes final {
public:
    // Keeps only what concerns these spellings (exact bytes), which is all a merge asks about; without a
    // call, everything is kept.
    void Watch(std::unordered_set<std::string> spellings);
    void AddHistory(const QKHistoryEntry& entry);
    // What AddHistory keeps: the entries of the spellings watched.
    bool Watched(std::string_view spelling) const;
    // Changes of a journal; those without a time count as made at the fallback time.
    void AddChanges(const std::vector<QKRecordChange>& changes, double fallbackTime = 0.0);

    enum class Side { First, Second, Unknown };
    // Which of two versions of one item was made last: the newest known change that gives one of them and
    // not the other decides.
    Side Newer(const QKMaybeItem& first, const QKMaybeItem& second) const;
    // A change after that time gave the item this version.
    bool MadeAfter(const QKMaybeItem& item, double time) const;

private:
    struct Event {
        double time = 0.0;
        bool removed = false;
        std::int32_t stage = 0;
        double nextTime = 0.0;
        std::string spelling;
        // Journal changes know the texts too; history entries only the place on the stage table.
        bool hasTexts = false;
        std::string question;
        std::string answer;
    };
    void Add(Event&& event);
    static bool Gives(const Event& event, const QKMaybeItem& item);
    const std::vector<Event>* EventsOf(const QKMaybeItem& first, const QKMaybeItem& second) const;

    std::unordered_set<std::string> m_watched;
    // A history of years holds millions of entries, nearly all of other spellings.
    QKSpellingGlances m_glances;
    std::unordered_map<std::string, std::vector<Event>> m_events;
};

// What a merge took from the other version.
struct QKMergeCounts {
    std::uint32_t added = 0;
    std::uint32_t changed = 0;
    std::uint32_t removed = 0;
    // Items that the other version changed after `since` too, but earlier than this one: this one's
    // change stands.
    std::uint32_t olderThere = 0;
    std::uint32_t Total() const { return added + changed + removed; }
};

// How another version of the set differs from ours, item by item. Its items are walked once and paired with
// ours by spelling key, the first item of each key standing for it; only the pairs that differ are kept,
// their side of the other version copied, so that version need not stay in memory.
class QKVersionDifference final {
public:
    QKVersionDifference(const clsRecordArray& ours, const QKVersionItems& theirs);

    // The spellings of both sides of every pair that differs, for QKChangeTimes::Watch.
    std::unordered_set<std::string> Spellings() const;

    // The changes that bring ours, unchanged since the pairing, to the merge of both versions: for each
    // item the version changed last; items that only one version has are kept unless a later deletion
    // removed them. `since` is when ours last saw the other version's file, so that only later changes
    // there count as theirs.
    //
    // Where nothing tells which is newer (changes of a version that kept no history), ours stands, unless
    // changedHere names what ours changed since it last saw theirs: then theirs, the later file, stands for
    // every other item, an item missing there included.
    std::vector<QKRecordChange>
    NewestChanges(const QKChangeTimes& times, double since, QKMergeCounts& counts,
                  const std::unordered_set<std::string>* changedHere = nullptr) const;

private:
    class Walk;
    struct Pair {
        // None where only the other version has the item.
        const clsRecord* ours = nullptr;
        // The other version's item as a change that puts it; none where only ours has the item.
        std::optional<QKRecordChange> theirs;
    };
    // In the other version's order, then the items only ours has, in its order.
    std::vector<Pair> m_pairs;
};
