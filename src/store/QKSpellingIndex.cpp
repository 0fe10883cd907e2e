#include "store/QKSpellingIndex.h"

#include "store/clsRecord.h"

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
    m_items = {};
    m_hashes = {};
    m_size = 0;
    // The user may have chosen another locale since the index was last filled.
    m_keys = QKSpellingKeys();
}

void QKSpellingIndex::Reserve(std::size_t items) {
    if (slotsFor(items) > m_items.size())
        Grow(slotsFor(items));
}

std::uint32_t QKSpellingIndex::HashOfItem(const clsRecord* item) const {
    return m_keys.Hash(spellingOf(item));
}

bool QKSpellingIndex::Contains(std::string_view spelling, std::uint32_t hash) const {
    if (m_size == 0)
        return false;
    for (std::size_t slot = Home(hash);; slot = (slot + 1) & (m_items.size() - 1)) {
        if (m_items[slot] == nullptr)
            return false;
        if (m_hashes[slot] == hash && m_keys.Equal(spellingOf(m_items[slot]), spelling))
            return true;
    }
}

void QKSpellingIndex::Insert(const clsRecord* item, std::uint32_t hash) {
    Reserve(m_size + 1);
    std::size_t slot = Home(hash);
    while (m_items[slot] != nullptr)
        slot = (slot + 1) & (m_items.size() - 1);
    m_items[slot] = item;
    m_hashes[slot] = hash;
    ++m_size;
}

void QKSpellingIndex::Erase(const clsRecord* item) {
    if (m_size == 0)
        return;
    const std::size_t mask = m_items.size() - 1;
    std::size_t hole = Home(HashOfItem(item));
    while (m_items[hole] != item) {
        if (m_items[hole] == nullptr)
            return;
        hole = (hole + 1) & mask;
    }
    // Items further along the run move back into the hole unless that would put them before their home,
    // where no search for them would look.
    for (std::size_t next = (hole + 1) & mask; m_items[next] != nullptr; next = (next + 1) & mask) {
        const std::size_t home = Home(m_hashes[next]);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_items[hole] = m_items[next];
            m_hashes[hole] = m_hashes[next];
            hole = next;
        }
    }
    m_items[hole] = nullptr;
    --m_size;
}

void QKSpellingIndex::Grow(std::size_t slotCount) {
    std::vector<const clsRecord*> items(slotCount, nullptr);
    std::vector<std::uint32_t> hashes(slotCount, 0);
    std::swap(items, m_items);
    std::swap(hashes, m_hashes);
    for (std::size_t old = 0; old < items.size(); ++old) {
        if (items[old] == nullptr)
            continue;
        std::size_t slot = Home(hashes[old]);
        while (m_items[slot] != nullptr)
            slot = (slot + 1) & (m_items.size() - 1);
        m_items[slot] = items[old];
        m_hashes[slot] = hashes[old];
    }
}
