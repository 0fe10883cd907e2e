#pragma once

#include "store/QKBlockAllocator.h"
#include "store/QKSpellingKeys.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class clsRecord;
class clsRecordArray;

// The items of one version of the set by spelling, as a merge pairs them with those of another version: the
// first item of each spelling stands for it, and once taken, the spelling is found no more. Positions in one
// open-addressed table rather than a node and a string per item, which for a million items was most of a
// merge's time.
class QKVersionIndex final {
public:
    // Bytes: spellings are the same only byte for byte. Key: as QKSpellingKey tells, so that "Kiwi" and
    // "kiwi" are one spelling.
    enum class Match { Bytes, Key };

    QKVersionIndex(const clsRecordArray& items, Match match);

    // The item that stands for this spelling, now taken; none once it was taken, and none for a spelling
    // the version lacks.
    const clsRecord* Take(std::string_view spelling);
    // The items that stand for a spelling and were not taken, in the version's order.
    std::vector<const clsRecord*> Left() const;

private:
    enum class State : std::uint8_t { Hidden, Standing, Taken };
    struct Slot {
        std::uint32_t hash = 0;
        // The item's position plus one; 0 marks an empty slot.
        std::uint32_t place = 0;
    };

    std::size_t HashOf(std::string_view spelling) const;
    // The slot of the first item of the spelling, or the empty one where it would go.
    Slot& SlotOf(std::string_view spelling, std::size_t hash);
    bool Same(std::string_view spelling, std::uint32_t position) const;

    const clsRecordArray& m_items;
    Match m_match;
    QKSpellingKeys m_keys;
    std::vector<State> m_states;
    std::size_t m_slotCount;
    // From the block service, which gives a table this large the system's large pages where it can.
    std::vector<Slot, QKBlockAllocator<Slot>> m_slots;
    // Behind the item taken last: two versions mostly hold their items in the same order, so the next one
    // asked for is most often here, found without the table.
    std::uint32_t m_next = 0;
};
