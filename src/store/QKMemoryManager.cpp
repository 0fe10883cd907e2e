#include "store/QKMemoryManager.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A large block (a set's file as read, its items, an import's texts and changes, an index) is filled whole
// soon after it is taken. Where the system backs memory with huge pages on request, a fault per 2 MiB
// instead of one per 4 KiB makes that a fraction of the work. Such a block therefore starts on a huge page
// and spans whole ones; a system without them ignores the request, and the block is as good either way.
void* largeBlock(std::size_t size) {
    const std::size_t whole = (size + kHugePage - 1) & ~(kHugePage - 1);
    void* block = std::aligned_alloc(kHugePage, whole);
    if (block != nullptr)
        ::madvise(block, whole, MADV_HUGEPAGE);
    return block;
}

} // namespace

QKMemoryManager::QKMemoryManager() = default;

QKMemoryManager::~QKMemoryManager() {
    FreeMemory();
}

bool QKMemoryManager::AllocateMemory(int size) {
    return size > 0;
}

bool QKMemoryManager::InitManagementTable(unsigned long entries) {
    m_live.Reserve(entries);
    return true;
}

void* QKMemoryManager::ApplyBlock(std::size_t size) {
    void* block = size >= kHugePage ? largeBlock(size) : std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        return nullptr;
    try {
        m_live.Insert(reinterpret_cast<std::uintptr_t>(block));
    } catch (...) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void QKMemoryManager::FreeBlock(void*& block) {
    if (m_live.Erase(reinterpret_cast<std::uintptr_t>(block)))
        std::free(block);
    block = nullptr;
}

void QKMemoryManager::FreeMemory() {
    m_live.ForEach([](std::uintptr_t block) { std::free(reinterpret_cast<void*>(block)); });
    m_live.Clear();
}

bool QKMemoryManager::IsLiveBlock(const void* block) const {
    return m_live.Contains(reinterpret_cast<std::uintptr_t>(block));
}

std::size_t QKMemoryManager::LiveBlockCount() const {
    return m_live.Size();
}

QKMemoryManager& QKMemory() {
    static QKMemoryManager instance;
    return instance;
}
