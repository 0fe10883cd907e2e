#pragma once

#include "store/QKMemoryExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The addresses of the live blocks of the block service: one slot of a flat table for each, where a node
// set would allocate a node of its own beside every block. Linear probing, at most half full. Addresses are
// numbers here, never pointers that could be read through; 0 is none.
class QK_MEMORY_EXPORT QKBlockSet final {
public:
    // False when the block was already in. Throws std::bad_alloc when the table cannot grow.
    bool Insert(std::uintptr_t block);
    bool Erase(std::uintptr_t block);
    bool Contains(std::uintptr_t block) const;
    std::size_t Size() const { return m_size; }
    // Room for this many blocks without growing the table again.
    void Reserve(std::size_t blocks);
    // Every block in, in no order.
    template <typename F> void ForEach(F&& f) const {
        for (std::uintptr_t block : m_slots)
            if (block != 0)
                f(block);
    }
    // Empties the table and gives its memory back.
    void Clear();

private:
    std::size_t Home(std::uintptr_t block) const;
    // The slot that holds the block, or the empty slot where it would go.
    std::size_t Find(std::uintptr_t block) const;
    void Rehash(std::size_t slots);

    std::vector<std::uintptr_t> m_slots;
    std::size_t m_size = 0;
};
