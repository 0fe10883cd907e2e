#pragma once

#include "store/QKBlockSet.h"
#include "store/QKMemoryExport.h"

#include <cstddef>

// The block service every data-side object takes its memory from. It knows each block it handed out, so
// that a release of something that is not a live block (an element inside a shared block, or a release
// that arrives after FreeMemory at program end) is harmless. It has no cap: the pool size and table size
// given at start are hints, never limits that could make a load or an import lose items.
class QK_MEMORY_EXPORT QKMemoryManager final {
public:
    QKMemoryManager();
    ~QKMemoryManager();
    QKMemoryManager(const QKMemoryManager&) = delete;
    QKMemoryManager& operator=(const QKMemoryManager&) = delete;

    bool AllocateMemory(int size);
    bool InitManagementTable(unsigned long entries);

    // A writable block of at least size bytes, or nullptr.
    void* ApplyBlock(std::size_t size);

    // Releases the block if it is live; the caller's pointer is none afterwards in every case.
    void FreeBlock(void*& block);
    template <typename T> void FreeBlock(T*& block) {
        void* raw = const_cast<void*>(static_cast<const void*>(block));
        FreeBlock(raw);
        block = nullptr;
    }

    // Releases every live block.
    void FreeMemory();

    bool IsLiveBlock(const void* block) const;
    std::size_t LiveBlockCount() const;

private:
    QKBlockSet m_live;
};

// The one instance of the process.
QK_MEMORY_EXPORT QKMemoryManager& QKMemory();
