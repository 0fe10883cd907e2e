/*
 * Keeps a set of nonzero numbers in one flat hash table with linear probing. Insert, Erase,
 * Contains and Rehash all go through Find, which ends only at the block or at an empty slot, so
 * the table must have slots and never be full. Insert grows the table before it searches, and
 * Erase and Contains ask m_size first, since an empty set may have no slots. Slot counts stay
 * powers of two, because Home and the probing wrap with a mask.
 */
#include "store/QKBlockSet.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr std::size_t kFewestSlots = 16;

} // namespace

std::size_t QKBlockSet::Home(std::uintptr_t block) const {
    // Blocks are aligned, so their low bits say nothing; the multiplication spreads the others.
    const std::uint64_t mixed = static_cast<std::uint64_t>(block >> 4) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> 32) & (m_slots.size() - 1);
}

std::size_t QKBlockSet::Find(std::uintptr_t block) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = Home(block);
    while (m_slots[slot] != 0 && m_slots[slot] != block)
        slot = (slot + 1) & mask;
    return slot;
}

bool QKBlockSet::Insert(std::uintptr_t block) {
    // Sixteen slots take eight blocks; for a ninth, 2 * 9 > 16 doubles the table to 32. This comes
    // before Find, whose slot a rehash would make stale.
    if (2 * (m_size + 1) > m_slots.size())
        Rehash(std::max(kFewestSlots, 2 * m_slots.size()));
    const std::size_t slot = Find(block);
    if (m_slots[slot] != 0)
        return false;
    m_slots[slot] = block;
    ++m_size;
    return true;
}

bool QKBlockSet::Erase(std::uintptr_t block) {
    if (m_size == 0 || block == 0)
        return false;
    std::size_t hole = Find(block);
    if (m_slots[hole] == 0)
        return false;
    m_slots[hole] = 0;
    --m_size;
    // The blocks after the hole that could have gone there move back, so that every search still reaches
    // its block before an empty slot.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t next = (hole + 1) & mask; m_slots[next] != 0; next = (next + 1) & mask) {
        const std::size_t home = Home(m_slots[next]);
        // The block stays when its home lies after the hole and up to next, counted around the end
        // of the table. With 16 slots, hole 14 and next 1, a block with home 15 stays and one with
        // home 14 moves.
        const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (homeBetween)
            continue;
        m_slots[hole] = m_slots[next];
        m_slots[next] = 0;
        hole = next;
    }
    return true;
}

bool QKBlockSet::Contains(std::uintptr_t block) const {
    return m_size != 0 && block != 0 && m_slots[Find(block)] != 0;
}

void QKBlockSet::Reserve(std::size_t blocks) {
    // Rounded up to a power of two for the mask: 100 blocks ask for 200 slots and get 256.
    const std::size_t slots = std::bit_ceil(std::max(kFewestSlots, 2 * blocks));
    if (slots > m_slots.size())
        Rehash(slots);
}

void QKBlockSet::Clear() {
    std::vector<std::uintptr_t>().swap(m_slots);
    m_size = 0;
}

void QKBlockSet::Rehash(std::size_t slots) {
    // Allocated before the swap, so a failed allocation leaves the set as it was.
    std::vector<std::uintptr_t> old(slots, 0);
    old.swap(m_slots);
    for (std::uintptr_t block : old)
        if (block != 0)
            m_slots[Find(block)] = block;
}
