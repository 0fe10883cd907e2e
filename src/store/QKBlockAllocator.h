#pragma once

#include "store/QKMemoryManager.h"

#include <cstddef>
#include <new>
#include <string>

// Takes a container's memory from the block service, so that a large table gets what the service gives
// large blocks.
template <typename T> struct QKBlockAllocator {
    using value_type = T;

    QKBlockAllocator() = default;
    template <typename U> QKBlockAllocator(const QKBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if (void* block = QKMemory().ApplyBlock(count * sizeof(T)))
            return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, std::size_t) noexcept { QKMemory().FreeBlock(block); }

    template <typename U> bool operator==(const QKBlockAllocator<U>&) const noexcept { return true; }
};

// Bytes that grow large, in blocks of the block service.
using QKBlockString = std::basic_string<char, std::char_traits<char>, QKBlockAllocator<char>>;
