#include "sync/QKVersionIndex.h"

#include "store/clsRecordArray.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <new>
#include <string>
#include <sys/mman.h>

namespace {

std::string_view spellingOf(const clsRecord& item) {
    return item.spelling != nullptr ? std::string_view(item.spelling) : std::string_view();
}

// The table is far larger than the caches: the slot of an item a few places ahead is asked for early, so
// that it is there by the time that item is placed.
constexpr std::uint32_t kAhead = 16;

// The low bits of a hash choose the slot; the high ones, kept in it, tell most other spellings apart unread.
std::uint32_t kept(std::size_t hash) {
    return static_cast<std::uint32_t>(hash >> 32U);
}

} // namespace

// Empty slots, in memory asked of the system in large pages where it gives them: a million items' table was
// thousands of faults of a small page each, which on a virtual machine cost more than placing the items.
std::unique_ptr<QKVersionIndex::Slot[], QKVersionIndex::Unmap> QKVersionIndex::NewSlots(std::size_t count) {
    const std::size_t bytes = count * sizeof(Slot);
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(memory, bytes, MADV_HUGEPAGE); // only advice: small pages serve as well
    return {static_cast<Slot*>(memory), Unmap{bytes}};
}

void QKVersionIndex::Unmap::operator()(Slot* table) const {
    ::munmap(table, bytes);
}

QKVersionIndex::QKVersionIndex(const clsRecordArray& items, Match match)
    : m_items(items), m_match(match), m_states(items.Count(), State::Hidden),
      // At most half full, so that a search ends after a slot or two.
      m_slotCount(std::bit_ceil(2 * static_cast<std::size_t>(items.Count()) + 2)),
      m_slots(NewSlots(m_slotCount)) {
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
        if (slot.place != 0)
            continue;
        slot = {kept(hash), i + 1};
        m_states[i] = State::Standing;
    }
}

std::size_t QKVersionIndex::HashOf(std::string_view spelling) const {
    if (m_match == Match::Key)
        return std::hash<std::string>()(QKSpellingKey(spelling));
    return std::hash<std::string_view>()(spelling);
}

QKVersionIndex::Slot& QKVersionIndex::SlotOf(std::string_view spelling, std::size_t hash) {
    const std::size_t mask = m_slotCount - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.place == 0 || (slot.hash == kept(hash) && Same(spelling, slot.place - 1)))
            return slot;
    }
}

bool QKVersionIndex::Same(std::string_view spelling, std::uint32_t position) const {
    const std::string_view stored = spellingOf(m_items[position]);
    return stored == spelling || (m_match == Match::Key && QKSpellingKey(stored) == QKSpellingKey(spelling));
}

const clsRecord* QKVersionIndex::Take(std::string_view spelling) {
    // An item of the same bytes that stands for its spelling is the one the table would give.
    std::uint32_t position = m_next;
    if (position >= m_items.Count() || m_states[position] == State::Hidden ||
        spellingOf(m_items[position]) != spelling) {
        const Slot& slot = SlotOf(spelling, HashOf(spelling));
        if (slot.place == 0)
            return nullptr;
        position = slot.place - 1;
    }
    if (m_states[position] == State::Taken)
        return nullptr;
    m_states[position] = State::Taken;
    m_next = position + 1;
    return &m_items[position];
}

std::vector<const clsRecord*> QKVersionIndex::Left() const {
    std::vector<const clsRecord*> left;
    for (std::uint32_t i = 0; i < m_items.Count(); ++i)
        if (m_states[i] == State::Standing)
            left.push_back(&m_items[i]);
    return left;
}
