#pragma once

#include "store/QKSpellingKeys.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class clsRecord;

// The items of a collection by the key of their spelling. It holds the items themselves, not copies of their
// keys: a table of a million items takes twelve bytes a slot and no allocation per item. An item is found
// again by its address, so two items of one spelling (as a file written elsewhere may hold) are both kept.
class QKSpellingIndex final {
public:
    void Clear();
    // Room for this many items in all without growing.
    void Reserve(std::size_t items);

    std::uint32_t Hash(std::string_view spelling) const { return m_keys.Hash(spelling); }
    bool Contains(std::string_view spelling) const { return Contains(spelling, Hash(spelling)); }
    bool Contains(std::string_view spelling, std::uint32_t hash) const;
    // The item must stay where it is, with its spelling unchanged, until it is erased.
    void Insert(const clsRecord* item) { Insert(item, HashOfItem(item)); }
    void Insert(const clsRecord* item, std::uint32_t hash);
    void Erase(const clsRecord* item);
    std::size_t Size() const { return m_size; }

private:
    std::uint32_t HashOfItem(const clsRecord* item) const;
    std::size_t Home(std::uint32_t hash) const { return hash & (m_items.size() - 1); }
    void Grow(std::size_t slotCount);

    QKSpellingKeys m_keys;
    // Linear probing in a power of two of slots; an empty slot holds no item. The hash beside each item
    // keeps most comparisons of spellings away and lets the table grow without reading a spelling.
    std::vector<const clsRecord*> m_items;
    std::vector<std::uint32_t> m_hashes;
    std::size_t m_size = 0;
};
