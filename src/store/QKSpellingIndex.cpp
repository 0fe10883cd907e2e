#include "store/QKSpellingIndex.h"

#include "store/clsRecord.h"

#include <array>
#include <bit>
#include <utility>

namespace {

std::string_view spellingOf(const clsRecord* item) {
    return item->spelling != nullptr ? std::string_view(item->spelling) : std::string_view();
}

// At most three quarters of the slots are taken, so that a search meets an empty slot soon.
std::size_t slotsFor(std::size_t items) {
    return std::bit_ceil(std::max<std::size_t>(16, items + items / 3 + 1));
}

} // namespace

void QKSpellingIndex::Clear() {
    m_slots = {};
    m_size = 0;
    // The user may have chosen another locale since the index was last filled.
    m_keys = QKSpellingKeys();
}

void QKSpellingIndex::Reserve(std::size_t items) {
    if (slotsFor(items) > m_slots.size())
        Grow(slotsFor(items));
}

std::uint32_t QKSpellingIndex::HashOfItem(const clsRecord* item) const {
    return m_keys.Hash(spellingOf(item));
}

bool QKSpellingIndex::Contains(std::string_view spelling, std::uint32_t hash) const {
    if (m_size == 0)
        return false;
    for (std::size_t slot = Home(hash);; slot = Next(slot)) {
        const Slot& at = m_slots[slot];
        if (at.item == nullptr)
            return false;
        if (at.hash == hash && m_keys.Equal(spellingOf(at.item), spelling))
            return true;
    }
}

void QKSpellingIndex::Place(const clsRecord* item, std::uint32_t hash) {
    std::size_t slot = Home(hash);
    while (m_slots[slot].item != nullptr)
        slot = Next(slot);
    m_slots[slot] = {item, hash};
}

void QKSpellingIndex::Insert(const clsRecord* item, std::uint32_t hash) {
    Reserve(m_size + 1);
    Place(item, hash);
    ++m_size;
}

// The slots of a large table are far apart in memory: each group's slots are fetched while its hashes are
// still being worked out, instead of one wait for memory per item.
void QKSpellingIndex::InsertAll(clsRecord* const* items, std::size_t count) {
    Reserve(m_size + count);
    constexpr std::size_t kGroup = 16;
    std::array<std::uint32_t, kGroup> hashes{};
    for (std::size_t first = 0; first < count; first += kGroup) {
        const std::size_t group = std::min(kGroup, count - first);
        for (std::size_t i = 0; i < group; ++i) {
            hashes[i] = HashOfItem(items[first + i]);
            __builtin_prefetch(&m_slots[Home(hashes[i])], 1);
        }
        for (std::size_t i = 0; i < group; ++i)
            Place(items[first + i], hashes[i]);
    }
    m_size += count;
}

void QKSpellingIndex::Erase(const clsRecord* item) {
    if (m_size == 0)
        return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = Home(HashOfItem(item));
    while (m_slots[hole].item != item) {
        if (m_slots[hole].item == nullptr)
            return;
        hole = Next(hole);
    }
    // Items further along the run move back into the hole unless that would put them before their home,
    // where no search for them would look.
    for (std::size_t next = Next(hole); m_slots[next].item != nullptr; next = Next(next)) {
        const std::size_t home = Home(m_slots[next].hash);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = {};
    --m_size;
}

void QKSpellingIndex::Grow(std::size_t slotCount) {
    decltype(m_slots) old(slotCount);
    std::swap(old, m_slots);
    for (const Slot& slot : old)
        if (slot.item != nullptr)
            Place(slot.item, slot.hash);
}
