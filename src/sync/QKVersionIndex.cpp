#include "sync/QKVersionIndex.h"

#include "store/clsRecordArray.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>

namespace {

std::string_view spellingOf(const clsRecord& item) {
    return item.spelling != nullptr ? std::string_view(item.spelling) : std::string_view();
}

// The table is far larger than the caches: the slot of an item a few places ahead is asked for early, so
// that it is there by the time that item is placed.
constexpr std::uint32_t kAhead = 16;

} // namespace

QKVersionIndex::QKVersionIndex(const clsRecordArray& items, Match match)
    : m_items(items), m_match(match), m_states(items.Count(), State::Hidden),
      // At most half full, so that a search ends after a slot or two.
      m_slotCount(std::bit_ceil(2 * static_cast<std::size_t>(items.Count()) + 2)),
      m_placeBits(static_cast<unsigned>(std::bit_width(items.Count()))),
      m_placeMask(static_cast<Slot>((std::uint64_t{1} << m_placeBits) - 1)), m_slots(m_slotCount) {
    const std::uint32_t count = items.Count();
    const std::size_t mask = m_slotCount - 1;
    // The hashes of the items from this one to the one whose slot is asked for.
    std::array<std::size_t, kAhead> ahead{};
    for (std::uint32_t i = 0; i < std::min(count, kAhead); ++i)
        ahead[i] = HashOf(spellingOf(items[i]));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t hash = ahead[i % kAhead];
        if (i + kAhead < count) {
            ahead[i % kAhead] = HashOf(spellingOf(items[i + kAhead]));
            __builtin_prefetch(&m_slots[ahead[i % kAhead] & mask]);
        }
        Slot& slot = SlotOf(spellingOf(items[i]), hash);
        if (slot != 0)
            continue;
        slot = Tagged(hash, i + 1);
        m_states[i] = State::Standing;
    }
}

std::size_t QKVersionIndex::HashOf(std::string_view spelling) const {
    // The key's 32-bit hash spread over all 64 bits, as the slot and the bits kept in it take different ones.
    if (m_match == Match::Key)
        return std::size_t{m_keys.Hash(spelling)} * 0x9E3779B97F4A7C15U;
    return std::hash<std::string_view>()(spelling);
}

// The low bits of a hash choose the slot; the high ones are kept in it.
QKVersionIndex::Slot QKVersionIndex::Tagged(std::size_t hash, std::uint32_t place) const {
    const std::uint64_t tag = (hash >> 32U) >> m_placeBits;
    return static_cast<Slot>(tag << m_placeBits) | place;
}

QKVersionIndex::Slot& QKVersionIndex::SlotOf(std::string_view spelling, std::size_t hash) {
    const std::size_t mask = m_slotCount - 1;
    const Slot tag = Tagged(hash, 0);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot == 0 || ((slot & ~m_placeMask) == tag && Same(spelling, (slot & m_placeMask) - 1)))
            return slot;
    }
}

bool QKVersionIndex::Same(std::string_view spelling, std::uint32_t position) const {
    const std::string_view stored = spellingOf(m_items[position]);
    return stored == spelling || (m_match == Match::Key && m_keys.Equal(stored, spelling));
}

const clsRecord* QKVersionIndex::Take(std::string_view spelling) {
    // An item of the same bytes that stands for its spelling is the one the table would give.
    std::uint32_t position = m_next;
    if (position >= m_items.Count() || m_states[position] == State::Hidden ||
        spellingOf(m_items[position]) != spelling) {
        const Slot slot = SlotOf(spelling, HashOf(spelling));
        if (slot == 0)
            return nullptr;
        position = (slot & m_placeMask) - 1;
    }
    return TakeAt(position) == Claim::Took ? &m_items[position] : nullptr;
}

QKVersionIndex::Claim QKVersionIndex::TakeAt(std::uint32_t position) {
    if (m_states[position] == State::Hidden)
        return Claim::NotStanding;
    if (m_states[position] == State::Taken)
        return Claim::WasTaken;
    m_states[position] = State::Taken;
    m_next = position + 1;
    return Claim::Took;
}

std::vector<const clsRecord*> QKVersionIndex::Left() const {
    std::vector<const clsRecord*> left;
    for (std::uint32_t i = 0; i < m_items.Count(); ++i)
        if (m_states[i] == State::Standing)
            left.push_back(&m_items[i]);
    return left;
}
