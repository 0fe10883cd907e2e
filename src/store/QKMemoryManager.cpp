#include "store/QKMemoryManager.h"

#include <cstdlib>

QKMemoryManager::QKMemoryManager() = default;

QKMemoryManager::~QKMemoryManager() {
    FreeMemory();
}

bool QKMemoryManager::AllocateMemory(int size) {
    return size > 0;
}

bool QKMemoryManager::InitManagementTable(unsigned long entries) {
    m_live.reserve(entries);
    return true;
}

void* QKMemoryManager::ApplyBlock(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        return nullptr;
    try {
        m_live.insert(block);
    } catch (...) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void QKMemoryManager::FreeBlock(void*& block) {
    if (block != nullptr && m_live.erase(block) == 1)
        std::free(block);
    block = nullptr;
}

void QKMemoryManager::FreeMemory() {
    for (const void* block : m_live)
        std::free(const_cast<void*>(block));
    m_live.clear();
}

bool QKMemoryManager::IsLiveBlock(const void* block) const {
    return m_live.count(block) == 1;
}

std::size_t QKMemoryManager::LiveBlockCount() const {
    return m_live.size();
}

QKMemoryManager& QKMemory() {
    static QKMemoryManager instance;
    return instance;
}
