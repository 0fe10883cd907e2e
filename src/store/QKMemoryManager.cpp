#include "store/QKMemoryManager.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// A large block (a set's file as read, its items, an import's texts) is filled whole soon after it is
// taken. Where the system backs memory with huge pages on request, a fault per 2 MiB instead of one per
// 4 KiB makes that a fraction of the work. Only whole huge pages inside the block are asked for; a system
// without them ignores the request, and the block is as good either way.
void adviseHugePages(void* block, std::size_t size) {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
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
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        return nullptr;
    if (size >= 2 * kHugePage)
        adviseHugePages(block, size);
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
