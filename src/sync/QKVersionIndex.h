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
    // Takes the item at this place if it stands for its spelling: what Take of its spelling would give,
    // without the table when it does.
    enum class Claim { Took, WasTaken, NotStanding };
    Claim TakeAt(std::uint32_t position);
    // The items that stand for a spelling and were not taken, in the version's order.
    std::vector<const clsRecord*> Left() const;

private:
    enum class State : std::uint8_t { Hidden, Standing, Taken };
    // The item's position plus one in the low bits (0 marks an empty slot), and in the bits its count leaves
    // free, the high bits of its spelling's hash, which tell most other spellings apart unread. Four bytes
    // a slot: the table of a million items is written once, a cache miss for each, and half its size is
    // half the memory that must be fetched.
    using Slot = std::uint32_t;

    std::size_t HashOf(std::string_view spelling) const;
    Slot Tagged(std::size_t hash, std::uint32_t place) const;
    // The slot of the first item of the spelling, or the empty one where it would go.
    Slot& SlotOf(std::string_view spelling, std::size_t hash);
    bool Same(std::string_view spelling, std::uint32_t position) const;

    const clsRecordArray& m_items;
    Match m_match;
    QKSpellingKeys m_keys;
    std::vector<State> m_states;
    std::size_t m_slotCount;
    // How many low bits of a slot hold the place, and those bits.
    unsigned m_placeBits;
    Slot m_placeMask;
    // From the block service, which gives a table this large the system's large pages where it can.
    std::vector<Slot, QKBlockAllocator<Slot>> m_slots;
    // Behind the item taken last: two versions mostly hold their items in the same order, so the next one
    // asked for is most often here, found without the table.
    std::uint32_t m_next = 0;
};
